#!/usr/bin/perl
# The orders of --sort=LANG checked against two collations that this project did not write: the
# Czech sorting module of cstocs (Cz::Sort, ISO 8859-2 strings) and Perl's Unicode::Collate::Locale
# (the tailorings of CLDR). Generated word lists (letters with every Czech and Slovak mark, CH and
# ch, capitals, digits, blanks) are sorted by the oracle, equal words by their place in the list
# as varnok keeps equal keys, and by varnok as the sort keys of entries of a style of this test;
# the two orders must be the same. The two differences that the manual page documents are applied
# to the oracle's order, and checked to be there.
#
# The lists are run in ISO 8859-2 (/i, national letters only) and, once the program knows --utf8,
# in UTF-8 with the other Latin letters of Central Europe as well; until then that part says it is
# skipped. Exits 77 when a module is missing.
#
# Usage: collation_oracles.pl VARNOK WORK_DIRECTORY
use strict;
use warnings;
use Encode qw(encode decode);
use File::Path qw(make_path remove_tree);
use File::Spec;

my ($varnok, $work) = @ARGV;
die "usage: $0 VARNOK WORK_DIRECTORY\n" unless defined $work;
$varnok = File::Spec->rel2abs($varnok);
for my $module ('Unicode::Collate::Locale', 'Cz::Sort') {
  unless (eval "require $module; 1") {
    print "SKIP: the Perl module $module is missing (Debian: perl, cstocs)\n";
    exit 77;
  }
}
remove_tree($work);
make_path($work);

# The letters of the words, by the character they are (Perl strings of characters).
my @national = map { chr } (0xE1, 0xE4, 0x10D, 0x10F, 0xE9, 0x11B, 0xED, 0x13A, 0x13E, 0x148,
                            0xF3, 0xF4, 0xF6, 0x155, 0x159, 0x161, 0x165, 0xFA, 0x16F, 0xFC,
                            0xFD, 0x17E);
my @plain = ('a' .. 'z');
my @others = map { chr } (0x105, 0x107, 0x119, 0x142, 0x144, 0x15B, 0x17A, 0x17C, 0x151, 0x171);

# Words of one unit each, of a unit and a small follower, and seeded random words of one to six
# units with capitals, digits and single blanks inside.
sub word_list {
  my ($letters, $with_digits) = @_;
  my @units = (@$letters, 'ch', 'Ch', 'CH', 'cH', 'h', 'c');
  push @units, map { uc } @$letters;
  my @digits = $with_digits ? ('0', '1', '9') : ();
  my %seen;
  my @words = grep { !$seen{$_}++ } @units, @digits;
  for my $first (@$letters, 'c', 'ch', 'h', @digits) {
    for my $then ('a', 'b', 'z', "\x{e1}", ' a', @digits ? ('1') : ()) {
      my $w = $first . $then;
      push @words, $w unless $seen{$w}++;
    }
  }
  my $seed = 20240611;
  my $next = sub { $seed = ($seed * 1103515245 + 12345) % 2147483648; $seed };
  my @pool = (@units, @units, @digits, ' ');
  while (@words < 700) {
    my $length = 1 + $next->() % 6;
    my $w = '';
    for (1 .. $length) {
      my $u = $pool[$next->() % @pool];
      next if $u eq ' ' && ($w eq '' || $w =~ / $/);
      $w .= $u;
    }
    $w =~ s/ $//;
    push @words, $w if $w ne '' && !$seen{$w}++;
  }
  return @words;
}

my $failures = 0;
my $checks = 0;

# Varnok's order of the words: entries whose titles they are, sorted by their titles.
sub varnok_order {
  my ($name, $encoding, $switch, $language, @words) = @_;
  my $dir = "$work/$name";
  make_path($dir);
  open my $aux, '>', "$dir/t.aux" or die;
  print $aux "\\citation{*}\n\\bibdata{t}\n\\bibstyle{t}\n";
  close $aux;
  open my $bst, '>', "$dir/t.bst" or die;
  print $bst "ENTRY { title } { } { }\nFUNCTION {misc} { }\nREAD\n",
    "FUNCTION {presort} { title 'sort.key\$ := }\nITERATE {presort}\nSORT\n",
    "FUNCTION {out} { title write\$ newline\$ }\nITERATE {out}\n";
  close $bst;
  open my $bib, '>:raw', "$dir/t.bib" or die;
  my $n = 0;
  print $bib encode($encoding, "\@misc{w" . $n++ . ", title = {$_}}\n") for @words;
  close $bib;
  my @arguments = ('--large-tables', $switch, "--sort=$language", 't');
  my $pid = fork // die;
  if ($pid == 0) {
    chdir $dir or die;
    open STDOUT, '>', 'stdout' or die;
    exec $varnok, @arguments or die;
  }
  waitpid $pid, 0;
  my $code = $? >> 8;
  if ($code != 0) {
    print "FAIL $name: varnok @arguments ended with exit code $code\n";
    return ();
  }
  open my $bbl, '<:raw', "$dir/t.bbl" or die;
  my @lines = map { chomp; decode($encoding, $_) } <$bbl>;
  return @lines;
}

sub show { my $w = shift; $w = encode('UTF-8', $w); return "\"$w\"" }

# Compares the two orders: every pair of words must stand in the same order.
sub check {
  my ($name, $oracle_order, $varnok_order) = @_;
  ++$checks;
  my @o = @$oracle_order;
  my @v = @$varnok_order;
  if (@v != @o) {
    print "FAIL $name: varnok gave ", scalar(@v), " entries of ", scalar(@o), "\n";
    ++$failures;
    return;
  }
  my %place;
  @place{@v} = 0 .. $#v;
  my $moved = 0;
  for my $i (0 .. $#o) {
    for my $j ($i + 1 .. $#o) {
      next unless $place{$o[$i]} > $place{$o[$j]};
      print "FAIL $name: the oracle puts ", show($o[$i]), " before ", show($o[$j]),
        ", varnok after\n" if $moved < 10;
      ++$moved;
    }
  }
  if ($moved) {
    print "FAIL $name: $moved pairs in the other order\n";
    ++$failures;
    return;
  }
  print "ok $name: ", scalar(@o), " words\n";
}

# Orders a list by an oracle's comparison, equal words by their place in the list.
sub oracle_sort {
  my ($compare, @words) = @_;
  my %index;
  @index{@words} = 0 .. $#words;
  return sort { $compare->($a, $b) || $index{$a} <=> $index{$b} } @words;
}

sub ucl { Unicode::Collate::Locale->new(locale => shift, variable => 'non-ignorable') }

# The documented differences between the oracles and ICU's orders.
sub digit_in { $_[0] =~ /[0-9]/ }

# Unicode::Collate::Locale's Czech keeps the root's digits before the letters; --sort=cs puts them
# after all letters. The oracle's order with that difference applied is its order of the words
# with each digit read as a Greek letter (alpha for 0 and so on), which sorts after every Latin
# letter, in the digits' order.
sub digits_as_greek { my $w = shift; $w =~ tr/0-9/\x{3b1}-\x{3ba}/; $w }

sub run_part {
  my ($part, $encoding, $switch, $letters) = @_;
  my @words = word_list($letters, 1);
  for my $language ('cs', 'sk', 'pl', 'de') {
    my $collator = ucl($language);
    my $compare = sub { $collator->cmp($_[0], $_[1]) };
    if ($language eq 'cs') {
      $compare = sub { $collator->cmp(digits_as_greek($_[0]), digits_as_greek($_[1])) };
      # The difference is there: the oracle itself puts a digit before a letter.
      ++$checks;
      if ($collator->cmp('1', 'a') >= 0) {
        print "FAIL $part: Unicode::Collate::Locale cs no longer puts digits first\n";
        ++$failures;
      }
    }
    my @o = oracle_sort($compare, @words);
    my @v = varnok_order("$part-ucl-$language", $encoding, $switch, $language, @words);
    check("$part Unicode::Collate::Locale $language", \@o, \@v);
  }
  # Cz::Sort reads ch, Ch and CH as the letter ch, but cH as c and h; the Czech tailoring of CLDR
  # takes cH as ch too. Cz::Sort also puts Z with dot above before Z with acute; Unicode has the
  # acute first. The words with cH or Z acute are left out here.
  my @without = grep { !/cH|\x{17a}|\x{179}/ } @words;
  my @latin2 = map { encode('iso-8859-2', $_) } @without;
  my @o = map { decode('iso-8859-2', $_) }
    oracle_sort(sub { Cz::Sort::czcmp($_[0], $_[1]) }, @latin2);
  my @v = varnok_order("$part-cstocs", $encoding, $switch, 'cs', @without);
  check("$part Cz::Sort (cstocs) cs", \@o, \@v);
  # The differences: Cz::Sort reads cH as c and h, puts Z with dot above first, and weighs a blank-separated word at every
  # level before it goes on to the next word; each pair comes out the other way round.
  my %pairs = ('cH' => ['cHa', 'cz'], 'words' => ["ab cd", "\x{e1}b ad"]);
  # Under an 8-bit character set Z acute and Z with dot above have no internal codes.
  $pairs{'z acute'} = ["\x{17c}a", "\x{17a}a"] if $part eq 'utf8';
  for my $what (sort keys %pairs) {
    my @pair = @{$pairs{$what}};
    @o = map { decode('iso-8859-2', $_) }
      oracle_sort(sub { Cz::Sort::czcmp($_[0], $_[1]) }, map { encode('iso-8859-2', $_) } @pair);
    @v = varnok_order("$part-cstocs-$what", $encoding, $switch, 'cs', @pair);
    check("$part Cz::Sort (cstocs) cs, $what the other way round", [reverse @o], \@v);
  }
}

run_part('iso', 'iso-8859-2', '/i', [@plain, @national]);

my $pid = open my $probe, '-|' // die;
if ($pid == 0) {
  open STDERR, '>&', \*STDOUT;
  exec $varnok, '--utf8', '--version' or die;
}
my $probe_text = join '', <$probe>;
close $probe;
if ($? >> 8 == 0 && $probe_text !~ /unknown option/) {
  run_part('utf8', 'UTF-8', '--utf8', [@plain, @national, @others]);
} else {
  print "SKIP utf8: varnok does not know --utf8 yet; this part runs by itself once it does\n";
}

print "$checks checks, $failures failed\n";
exit($failures ? 1 : 0);
