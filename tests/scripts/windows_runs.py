#!/usr/bin/env python3
"""The runs that only the Windows program has, under Wine.

    windows_runs.py VARNOK_EXE LINUX_VARNOK WINE LOOKUP_STAND_IN_DIR ZIP SCRATCH

Each run is a whole run of varnok.exe in a folder of its own below SCRATCH: database and style
names with Czech letters (a UTF-8 run and 8-bit runs), drive letters (the drive switch, VANTODRV,
"C:\\..." and "C:/..." names), BIBINPUTS and BSTINPUTS separated by ";" with "//", the temporary
file of VMPAGES=1 (made where TMP says, removed at the end and when the run stops on an error), the
installation's look-up program on the PATH (a stand-in of the tests' own), the zip unpacked into a
folder with Czech letters and its example run with an installed style, and an 8-bit and a UTF-8
run whose terminal bytes, log and bibliography are the Linux program's. Wine reads TMP and PATH
from its own registry, so the runs that set them go through a batch file that sets them first.
"""

import os
import shutil
import subprocess
import sys
import zipfile

EXE, LINUX, WINE, STAND_IN, ZIP, SCRATCH = (os.path.abspath(a) if i != 2 else a
                                            for i, a in enumerate(sys.argv[1:7]))
BANNER = "This is Varnok, Version 0.99c [3c]/0.1 beta CS\n"
FAILURES = []

# A style of the tests' own: one line per entry, its key, author and title.
STYLE = """ENTRY { author title } {} {}
FUNCTION {book}
{ "\\bibitem{" cite$ * "}" * write$ newline$
  author ". " * title * "." * write$ newline$
}
READ
ITERATE {call.type$}
"""


def windows_path(path):
    """The name under which Wine's programs see a Linux path (its drive Z: is the root)."""
    return "Z:" + os.path.abspath(path).replace("/", "\\")


def fresh(name):
    folder = os.path.join(SCRATCH, name)
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    return folder


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as out:
        out.write(data if isinstance(data, bytes) else data.encode("utf-8"))


def read(path):
    try:
        with open(path, "rb") as f:
            return f.read()
    except OSError:
        return None


def run(args, cwd, env=None, program=EXE, windows_variables=None):
    """Runs varnok.exe (or another program) in cwd; gives (exit code, stdout, stderr) in bytes.
    windows_variables are set through a batch file, for the variables Wine takes from its
    registry instead of the Linux environment."""
    environment = dict(os.environ)
    environment.update(env or {})
    command = [WINE, program] + args
    if windows_variables:
        batch = os.path.join(cwd, "..", os.path.basename(cwd) + ".bat")
        lines = ["@set %s=%s" % item for item in windows_variables.items()]
        lines.append('@"%s" %%*' % windows_path(program))
        lines.append("@exit /b %errorlevel%")
        write(batch, "\r\n".join(lines) + "\r\n")
        command = [WINE, "cmd", "/c", windows_path(batch)] + args
    done = subprocess.run(command, cwd=cwd, env=environment, capture_output=True, timeout=120)
    return done.returncode, done.stdout, done.stderr


def check(name, condition, detail=""):
    if not condition:
        FAILURES.append("%s%s" % (name, (": " + detail) if detail else ""))
        print("FAIL", name, detail)
    else:
        print("ok  ", name)


def check_run(name, result, exit_code, stdout, folder=None, files=None):
    code, out, err = result
    check(name + ": exit code", code == exit_code, "%d, not %d" % (code, exit_code))
    check(name + ": terminal", out == stdout, "%r" % out)
    check(name + ": nothing on the error stream", err == b"", "%r" % err)
    for file_name, want in (files or {}).items():
        got = read(os.path.join(folder, file_name))
        check("%s: %s" % (name, file_name), got == want, "%r" % got)


def czech_names():
    """A database and a style whose names hold Czech letters, in a UTF-8 run and 8-bit runs."""
    for switch, charset in (("--utf8", "utf-8"), ("/i", "iso8859_2"), ("/8", "cp852")):
        folder = fresh("czech-names-" + charset)
        aux = "\\citation{novak}\n\\bibdata{čeština}\n\\bibstyle{šablona}\n"
        bib = "@book{novak, author = {Jan Novák}, title = {Čeština pro cizince}}\n"
        write(os.path.join(folder, "práce.aux"), aux.encode(charset))
        write(os.path.join(folder, "čeština.bib"), bib.encode(charset))
        write(os.path.join(folder, "šablona.bst"), STYLE)
        log = ("The top-level auxiliary file: práce.aux\nThe style file: šablona.bst\n"
               "Database file #1: čeština.bib\n")
        bbl = "\\bibitem{novak}\nJan Novák. Čeština pro cizince.\n"
        check_run("Czech names, " + switch, run([switch, "práce"], folder), 0,
                  (BANNER + log).encode(charset), folder,
                  {"práce.bbl": bbl.encode(charset), "práce.blg": log.encode(charset)})
    # A current folder whose name the 8-bit set cannot write: the found files are opened under
    # their absolute names all the same, through the folder's short name.
    folder = os.path.join(fresh("greek-folder"), "Ελληνικά")
    os.makedirs(folder)
    simple_document(folder)
    write(os.path.join(folder, "zdroj.bib"), SIMPLE_BIB)
    write(os.path.join(folder, "styl.bst"), STYLE)
    check_run("a folder of letters the 8-bit set lacks, /i", run(["/i", "doc"], folder), 0,
              BANNER.encode() + simple_log("styl.bst", "zdroj.bib"), folder,
              {"doc.bbl": SIMPLE_BBL})
    # Long names under long names: no 8 + 3 shortening of the letters.
    folder = fresh("czech-long-names")
    write(os.path.join(folder, "diplomová-práce.aux"),
          "\\citation{novak}\n\\bibdata{literatura-čeština-2024}\n"
          "\\bibstyle{šablona-diplomové-práce}\n")
    write(os.path.join(folder, "literatura-čeština-2024.bib"),
          "@book{novak, author = {Jan Novák}, title = {Čeština pro cizince}}\n")
    write(os.path.join(folder, "šablona-diplomové-práce.bst"), STYLE)
    log = ("The top-level auxiliary file: diplomová-práce.aux\n"
           "The style file: šablona-diplomové-práce.bst\n"
           "Database file #1: literatura-čeština-2024.bib\n").encode()
    check_run("Czech long names, --utf8 --long-names",
              run(["--utf8", "--long-names", "diplomová-práce.aux"], folder), 0, BANNER.encode() + log,
              folder, {"diplomová-práce.blg": log})


def simple_document(folder, database="zdroj", style="styl", top="doc"):
    write(os.path.join(folder, top + ".aux"),
          "\\citation{novak}\n\\bibdata{%s}\n\\bibstyle{%s}\n" % (database, style))


SIMPLE_BIB = "@book{novak, author = {Jan Novak}, title = {Prvni kniha}}\n"
SIMPLE_BBL = b"\\bibitem{novak}\nJan Novak. Prvni kniha.\n"


def simple_log(style_name, database_name, top="doc"):
    return ("The top-level auxiliary file: %s.aux\nThe style file: %s\nDatabase file #1: %s\n"
            % (top, style_name, database_name)).encode()


def drives():
    """The drive switch, VANTODRV and the default directories on a drive of the test's own;
    absolute names with a drive and either separator."""
    prefix = os.environ["WINEPREFIX"]
    drive_folder = fresh("drive-v")
    write(os.path.join(drive_folder, "vanto", "bibinput", "zdroj.bib"), SIMPLE_BIB)
    write(os.path.join(drive_folder, "vanto", "texinput", "styl.bst"), STYLE)
    link = os.path.join(prefix, "dosdevices", "v:")
    if os.path.lexists(link):
        os.remove(link)
    os.symlink(drive_folder, link)
    try:
        for name, args, env in (("the drive switch /pv:v", ["/pv:v", "doc"], {}),
                                ("the drive switch /pv=V", ["/pv=V", "doc"], {}),
                                ("VANTODRV=v", ["doc"], {"VANTODRV": "v"})):
            folder = fresh("drives-" + name.replace(" ", "-").replace("/", "").replace(":", ""))
            simple_document(folder)
            check_run(name, run(args, folder, env), 0,
                      BANNER.encode() + simple_log("styl.bst", "zdroj.bib"), folder,
                      {"doc.bbl": SIMPLE_BBL})
        # Without a drive the default directories are those of the current drive, which has none.
        folder = fresh("drives-none")
        simple_document(folder)
        code, out, _ = run(["doc"], folder)
        check("no drive: the style is not found", code == 2 and
              b"I couldn't open style file styl.bst" in out, "%d %r" % (code, out))
    finally:
        os.remove(link)

    # Absolute names on drive C: (Wine's drive_c), with a backslash and with a slash.
    drive_c = os.path.join(prefix, "drive_c", "vt")
    shutil.rmtree(drive_c, ignore_errors=True)
    write(os.path.join(drive_c, "zdroje", "abs.bib"), SIMPLE_BIB)
    write(os.path.join(drive_c, "styly", "abs.bst"), STYLE)
    for name, label, database, style in (
            ("C:\\ names", "backslash", "C:\\vt\\zdroje\\abs", "C:\\vt\\styly\\abs"),
            ("C:/ names", "slash", "C:/vt/zdroje/abs", "c:/vt/styly/abs")):
        folder = fresh("drives-absolute-" + label)
        simple_document(folder, database, style)
        code, out, err = run(["doc"], folder)
        check(name + ": found and run", code == 0 and out.startswith(BANNER.encode()) and
              read(os.path.join(folder, "doc.bbl")) == SIMPLE_BBL, "%d %r %r" % (code, out, err))
    shutil.rmtree(drive_c, ignore_errors=True)


def search_lists():
    """BIBINPUTS and BSTINPUTS separated by ";", with "//" for every folder below."""
    folder = fresh("lists")
    places = fresh("lists-places")
    write(os.path.join(places, "b", "hluboko", "x", "zdroj-2024.bib"), SIMPLE_BIB)
    write(os.path.join(places, "d", "styl-2024.bst"), STYLE)
    simple_document(folder, "zdroj-2024", "styl-2024")
    env = {"BIBINPUTS": "%s;%s//" % (windows_path(places + "/a"), windows_path(places + "/b")),
           "BSTINPUTS": ";%s;%s" % (windows_path(places + "/c"), windows_path(places + "/d"))}
    code, out, err = run(["--long-names", "doc"], folder, env)
    check("lists with ; and //: found", code == 0 and read(os.path.join(folder, "doc.bbl")) ==
          SIMPLE_BBL and out.endswith(b"Database file #1: zdroj-2024.bib\n"),
          "%d %r %r" % (code, out, err))
    # Without "//" the folders below are not searched.
    env["BIBINPUTS"] = windows_path(places + "/b")
    code, out, _ = run(["--long-names", "doc"], folder, env)
    check("a list without //: not found", code == 2 and
          b"I couldn't open database file zdroj-2024.bib" in out, "%d %r" % (code, out))


PAGED_STYLE = """ENTRY { author } {} { jmeno }
FUNCTION {book} {}
FUNCTION {keep} { author 'jmeno := }
FUNCTION {show} { cite$ ": " * jmeno * write$ newline$ }
FUNCTION {again} { call.type$ }
READ
ITERATE {keep}
ITERATE {show}
"""


def temporary_file():
    """VMPAGES=1: the temporary file is made where TMP says and removed at the end, also when
    the run stops on an error."""
    keys = ["k%02d" % i for i in range(30)]
    bib = "".join("@book{%s, author = {Autor %s}}\n" % (k, k) for k in keys)
    expected_bbl = "".join("%s: Autor %s\n" % (k, k) for k in keys).encode()
    for name, style, exit_code in (("the end of the run", PAGED_STYLE, 0),
                                   ("a run that stops on an error",
                                    PAGED_STYLE.replace("FUNCTION {book} {}",
                                                        "FUNCTION {book} { call.type$ }")
                                    .replace("ITERATE {show}", "ITERATE {show}\nITERATE {again}"),
                                    3)):
        folder = fresh("vmpages-" + str(exit_code))
        tmp = os.path.join(folder, "tmp")
        os.makedirs(tmp)
        write(os.path.join(folder, "doc.aux"),
              "".join("\\citation{%s}\n" % k for k in keys) + "\\bibdata{doc}\n\\bibstyle{doc}\n")
        write(os.path.join(folder, "doc.bib"), bib)
        write(os.path.join(folder, "doc.bst"), style)
        code, out, err = run(["doc"], folder, {"VMPAGES": "1"},
                             windows_variables={"TMP": windows_path(tmp)})
        check("VMPAGES=1, %s: exit code" % name, code == exit_code, "%d %r %r" % (code, out, err))
        check("VMPAGES=1, %s: the entries' strings" % name,
              read(os.path.join(folder, "doc.bbl")) == expected_bbl)
        check("VMPAGES=1, %s: the temporary file removed" % name, os.listdir(tmp) == [],
              repr(os.listdir(tmp)))
    # Where TMP names a folder that takes no file, the store says so with the name it tried: the
    # file is made in TMP and nowhere else.
    prefix = os.environ["WINEPREFIX"]
    link = os.path.join(prefix, "dosdevices", "r:")
    if os.path.lexists(link):
        os.remove(link)
    os.symlink("/proc", link)
    try:
        folder = fresh("vmpages-refused")
        write(os.path.join(folder, "doc.aux"),
              "".join("\\citation{%s}\n" % k for k in keys) + "\\bibdata{doc}\n\\bibstyle{doc}\n")
        write(os.path.join(folder, "doc.bib"), bib)
        write(os.path.join(folder, "doc.bst"), PAGED_STYLE)
        code, _, err = run(["doc"], folder, {"VMPAGES": "1"}, windows_variables={"TMP": "R:\\"})
        check("VMPAGES=1, TMP that takes no file: code 20 and the name",
              code == 20 and err == b"\n*** Cannot create temporary file R:\\vm0\n",
              "%d %r" % (code, err))
    finally:
        os.remove(link)


def lookup_program():
    """The installation's look-up program on the PATH, asked for a file found in no other place;
    a failing one finds nothing, quietly."""
    folder = fresh("lookup")
    tree = fresh("lookup-tree")
    write(os.path.join(tree, "jen-strom.bib"), SIMPLE_BIB)
    write(os.path.join(folder, "styl.bst"), STYLE)
    simple_document(folder, "jen-strom", "styl")
    path = windows_path(STAND_IN) + ";C:\\windows\\system32;C:\\windows"
    if os.path.exists(os.path.join(SCRATCH, "lookup.log")):
        os.remove(os.path.join(SCRATCH, "lookup.log"))
    env = {"VARNOK_STAND_IN_TREE": windows_path(tree).replace("\\", "/"),
           "VARNOK_STAND_IN_LOG": windows_path(os.path.join(SCRATCH, "lookup.log"))}
    check_run("the look-up program finds the database",
              run(["--long-names", "doc"], folder, env, windows_variables={"PATH": path}), 0,
              BANNER.encode() + simple_log("styl.bst", "jen-strom.bib"), folder,
              {"doc.bbl": SIMPLE_BBL})
    check("the look-up program was asked with the format",
          read(os.path.join(SCRATCH, "lookup.log")) == b"-format=bib\njen-strom.bib\n.\n",
          repr(read(os.path.join(SCRATCH, "lookup.log"))))
    env["VARNOK_STAND_IN_FAIL"] = "1"
    code, out, err = run(["--long-names", "doc"], folder, env, windows_variables={"PATH": path})
    check("a failing look-up program finds nothing, quietly",
          code == 2 and b"I couldn't open database file jen-strom.bib" in out and
          b"stand-in" not in out + err and err == b"", "%d %r %r" % (code, out, err))


def same_as_linux():
    """An 8-bit run and a UTF-8 run: the terminal's bytes, the log and the bibliography are the
    Linux program's."""
    examples = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "examples")
    for args in (["/i", "priklad"], ["/8", "priklad8"], ["--utf8", "prikladu"],
                 ["--modern", "/k", "prikladk"]):
        top = args[-1]
        results = []
        for system, program in (("windows", EXE), ("linux", LINUX)):
            folder = fresh("same-%s-%s" % (top, system))
            for name in os.listdir(examples):
                if name.startswith(top + ".") or name == "priklad.bst":
                    shutil.copy(os.path.join(examples, name), folder)
            if system == "windows":
                result = run(args, folder)
            else:
                done = subprocess.run([program] + args, cwd=folder, capture_output=True)
                result = (done.returncode, done.stdout, done.stderr)
            results.append(result + tuple(read(os.path.join(folder, top + ext))
                                          for ext in (".bbl", ".blg")))
        check("the Linux program's bytes, %s" % " ".join(args), results[0] == results[1],
              "%r\n%r" % (results[0][:3], results[1][:3]))


def unpacked_zip():
    """The zip unpacked into a folder with Czech letters: the example document runs there with a
    style that comes with varnok, found beside the program (..\\share\\varnok)."""
    folder = fresh("Zkouška česká")
    with zipfile.ZipFile(ZIP) as archive:
        archive.extractall(folder)
    top = os.listdir(folder)
    check("the zip holds one folder", len(top) == 1, repr(top))
    unpacked = os.path.join(folder, top[0])
    program = os.path.join(unpacked, "bin", "varnok.exe")
    for part in ("bin/varnok.exe", "share/varnok/csnnum.bst", "share/doc/varnok/varnok.txt",
                 "share/doc/varnok/README.md", "share/doc/varnok/docs/styles.md",
                 "share/doc/varnok/LICENSE", "share/doc/varnok/copyright",
                 "examples/priklad.aux", "examples/priklad.bst", "examples/iso690.bib"):
        check("the zip holds " + part, os.path.isfile(os.path.join(unpacked, part)))
    check("no DLL beside the program",
          [n for n in os.listdir(os.path.join(unpacked, "bin")) if n != "varnok.exe"] == [])
    examples = os.path.join(unpacked, "examples")
    for switch, top_name in (("/i", "priklad"), ("--utf8", "prikladu")):
        aux = read(os.path.join(examples, top_name + ".aux"))
        write(os.path.join(examples, "csn-" + top_name + ".aux"),
              aux.replace(b"\\bibstyle{priklad}", b"\\bibstyle{csnnum}"))
        code, out, err = run([switch, "--long-names", "csn-" + top_name], examples,
                             program=program)
        log = read(os.path.join(examples, "csn-" + top_name + ".blg")) or b""
        bbl = read(os.path.join(examples, "csn-" + top_name + ".bbl")) or b""
        check("the example with an installed style, %s" % switch,
              code in (0, 1) and b"The style file: csnnum.bst" in log and b"\\bibitem" in bbl and
              err == b"", "%d %r %r" % (code, out, err))
        # The same bibliography as the style itself gives when it lies beside the document.
        linux_folder = fresh("zip-linux-" + top_name)
        for name in (top_name + ".bib", "csn-" + top_name + ".aux"):
            shutil.copy(os.path.join(examples, name), linux_folder)
        shutil.copy(os.path.join(unpacked, "share", "varnok", "csnnum.bst"), linux_folder)
        subprocess.run([LINUX, switch, "--long-names", "csn-" + top_name], cwd=linux_folder,
                       capture_output=True)
        check("the installed style's bibliography, %s" % switch,
              read(os.path.join(linux_folder, "csn-" + top_name + ".bbl")) == bbl)
    # The example as it comes, with its own style.
    code, out, _ = run(["/i", "priklad"], examples, program=program)
    check("the example document itself", code == 0 and b"\\bibitem" in
          (read(os.path.join(examples, "priklad.bbl")) or b""), "%d %r" % (code, out))


NOT_REPLACED = b" was not replaced: this run did not finish a bibliography\n"
EARLIER_BBL = b"\\bibitem{earlier}\nThe last good one.\n"


def name_with_blanks():
    """A command-line name whose folder has blanks and Czech letters, taken whole under --modern."""
    prefix = os.environ["WINEPREFIX"]
    home = os.path.join(prefix, "drive_c", "users", "Jiří Novák")
    folder = os.path.join(home, "Diplomka")
    shutil.rmtree(home, ignore_errors=True)
    simple_document(folder, top="prace")
    write(os.path.join(folder, "zdroj.bib"), SIMPLE_BIB)
    write(os.path.join(folder, "styl.bst"), STYLE)
    write(os.path.join(folder, "prace.bbl"), EARLIER_BBL)
    # As an editor runs it: in the document's folder, with the full name of the .aux.
    name = "C:\\Users\\Jiří Novák\\Diplomka\\prace.aux"
    code, out, err = run(["--modern", name], folder)
    check("a name with blanks: exit code", code == 0, "%d %r %r" % (code, out, err))
    check("a name with blanks: the top-level file",
          ("The top-level auxiliary file: %s\n" % name).encode() in out, repr(out))
    check("a name with blanks: the bibliography beside it, replaced",
          read(os.path.join(folder, "prace.bbl")) == SIMPLE_BBL,
          repr(read(os.path.join(folder, "prace.bbl"))))
    check("a name with blanks: nothing else in the folder",
          sorted(os.listdir(folder)) == ["prace.aux", "prace.bbl", "prace.blg", "styl.bst",
                                         "zdroj.bib"], repr(sorted(os.listdir(folder))))
    shutil.rmtree(home, ignore_errors=True)


def devices():
    """Names of the system's devices as a style, a database and a top-level name: files that cannot
    be opened, in every mode, never waiting for the device."""
    cases = (("\\bibstyle{aux}", "zdroj", "aux", "I couldn't open style file aux.bst"),
             ("a database com1", "com1", "styl", "I couldn't open database file com1.bib"),
             ("nul as a style", "zdroj", "nul", "I couldn't open style file nul.bst"),
             ("Com1 in another case", "Com1", "styl", "I couldn't open database file Com1.bib"))
    for name, database, style, message in cases:
        for options in ([], ["--modern"]):
            label = "%s %s" % (name, " ".join(options) or "(designed)")
            folder = fresh("device-" + database + "-" + style + "-" + str(len(options)))
            simple_document(folder, database, style)
            write(os.path.join(folder, "zdroj.bib"), SIMPLE_BIB)
            write(os.path.join(folder, "styl.bst"), STYLE)
            code, out, err = run(options + ["doc"], folder)
            check(label + ": exit code 2", code == 2, "%d %r" % (code, out))
            check(label + ": the designed message", (message + "\n").encode() in out, repr(out))
    # A top-level name that is a device: the designed report, and under a long option the end.
    folder = fresh("device-top-level")
    code, out, err = run(["--modern", "nul"], folder)
    check("nul as the top-level name", code == 3 and
          b"I couldn't open file name `nul.aux'\n" in out and os.listdir(folder) == [],
          "%d %r %r" % (code, out, os.listdir(folder)))


def bibliography_kept():
    """Under a long option every stop that Wine can make leaves the earlier bibliography (a style
    not found, a fatal error, a designed capacity, the store out of memory); a finished run
    replaces it with MoveFileExW. An interrupt is left to the Linux tests: Wine cannot send a
    console's Ctrl-C to a program whose output is a pipe."""
    recursive = "ENTRY { title } {} {}\nFUNCTION {book} { call.type$ }\nREAD\nITERATE {call.type$}\n"
    many = ",".join("d%d" % i for i in range(1, 22))
    cases = (
        ("a style not found", ["--modern"], "zdroj", "chybi", {}, None, 2),
        ("a fatal error", ["--modern"], "zdroj", "kruh", {"kruh.bst": recursive}, None, 3),
        ("a designed capacity", ["--utf8"], many, "styl",
         dict(("d%d.bib" % i, "") for i in range(1, 22)), None, 3),
        ("the store out of memory", ["--utf8"], "zdroj", "styl", {}, {"VMPAGES": "0"}, 10),
        ("a finished run", ["--modern"], "zdroj", "styl", {}, None, 0),
    )
    for name, options, database, style, files, env, exit_code in cases:
        folder = fresh("kept-" + name.replace(" ", "-"))
        simple_document(folder, database, style)
        write(os.path.join(folder, "zdroj.bib"), SIMPLE_BIB)
        write(os.path.join(folder, "styl.bst"), STYLE)
        for file_name, text in files.items():
            write(os.path.join(folder, file_name), text)
        write(os.path.join(folder, "doc.bbl"), EARLIER_BBL)
        before = sorted(os.listdir(folder))
        code, out, err = run(options + ["doc"], folder, env)
        check(name + ": exit code", code == exit_code, "%d %r %r" % (code, out, err))
        after = sorted(os.listdir(folder))
        made = sorted(set(after) - set(before))
        check(name + ": no other file", made in ([], ["doc.blg"]), repr(made))
        bbl = read(os.path.join(folder, "doc.bbl"))
        log = read(os.path.join(folder, "doc.blg")) or b""
        if exit_code == 0:
            check(name + ": the bibliography replaced", bbl == SIMPLE_BBL, repr(bbl))
        else:
            check(name + ": the earlier bibliography byte for byte", bbl == EARLIER_BBL, repr(bbl))
            if exit_code != 10:  # the store fails before the log is opened
                check(name + ": the log's last line", log.endswith(b"doc.bbl" + NOT_REPLACED),
                      repr(log[-120:]))


def never_waits():
    """A run whose name cannot be opened ends at once, its input kept open."""
    folder = fresh("never-waits")
    reading, writing = os.pipe()
    try:
        done = subprocess.run([WINE, EXE, "--modern", "nothere"], cwd=folder, stdin=reading,
                              capture_output=True, timeout=120)
        check("an open input: the run ends with exit code 3", done.returncode == 3 and
              b"I couldn't open file name `nothere.aux'\nI looked in the folder " in done.stdout,
              "%d %r" % (done.returncode, done.stdout))
    except subprocess.TimeoutExpired:
        check("an open input: the run ends", False, "it waited for a name")
    finally:
        os.close(reading)
        os.close(writing)


def main():
    os.makedirs(SCRATCH, exist_ok=True)
    for test in (czech_names, drives, search_lists, temporary_file, lookup_program,
                 same_as_linux, unpacked_zip, name_with_blanks, devices, bibliography_kept,
                 never_waits):
        print("--", test.__doc__.splitlines()[0])
        test()
    if FAILURES:
        print("\n%d failed:" % len(FAILURES))
        for failure in FAILURES:
            print("  " + failure)
        return 1
    print("\nall Windows runs passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
