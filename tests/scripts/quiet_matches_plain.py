#!/usr/bin/env python3
# Every end-to-end case once more, as a pair of runs: with its arguments, and with "--quiet" added
# after them (for a case that asks for "--quiet" itself: without the option, and as it stands). The quiet run must leave the same files byte for byte (the log above all), end with
# the same exit code and write the same standard error; its standard output must be the other
# run's with the banner and the progress lines taken out (the top-level auxiliary file, an included
# auxiliary file, the style file, each database file), each from its first character up to and
# including its line end. A progress line starts a line of the output, or follows the prompt for a
# file name, which ends without a line end.
#
#   quiet_matches_plain.py VARNOK CASES_DIR WORK_DIR [LAUNCHER]
#
# LAUNCHER, when given, starts the program (Wine for the Windows program); a pair that differs is
# then run once more, since Wine now and then ends a program before it runs.
#
# Cases without arguments (where "--quiet" would be the only one, and the usage text would give
# way to the prompt) are left out, and so are cases with an unknown switch: without a long option
# it shows the usage text, with one it is an error. A case without a long option runs with
# "--warnings-ok" in both runs of its pair, so that both are runs with a long option, as the quiet
# one is (such a run never waits at the terminal and keeps the earlier bibliography when it stops). Exit code 0 when every
# pair agrees, 1 otherwise.

import os
import re
import shutil
import subprocess
import sys

BANNER = b"This is Varnok, Version 0.99c [3c]/0.1 beta CS\n"
PROMPT = b"Please type input file name (no extension)--"
PROGRESS = re.compile(
    rb"(?:The top-level auxiliary file: |A level-\d+ auxiliary file: |The style file: |"
    rb"Database file #\d+: )[^\n]*\n")
CLEARED = ["BIBINPUT", "TEXINPUT", "VANTODRV", "TMP", "VMPAGES"]
CONTROL = {"cmd", "env", "stdin", "why.txt", "needs", "expect", "expect-large", "expect-utf8",
           "expect-warnings-ok", "expect-windows"}


def is_unknown_switch(argument):
    """A designed switch that names no character set and no drive."""
    if argument.startswith("--"):
        return False
    if not (argument.startswith("-") or
            (argument.startswith("/") and "/" not in argument[1:])):
        return False
    return len(argument) < 2 or argument[1].upper() not in "CK8PIO"


def without_progress(stdout):
    """The terminal of a quiet run, worked out from the terminal of the run without the option."""
    if stdout.startswith(BANNER):
        stdout = stdout[len(BANNER):]
    kept = []
    position = 0
    while position < len(stdout):
        if stdout.startswith(PROMPT, position):
            kept.append(PROMPT)
            position += len(PROMPT)
            continue  # a progress line may follow the prompt on the same line
        match = PROGRESS.match(stdout, position)
        if match:
            position = match.end()
            continue
        end = stdout.find(b"\n", position)
        end = len(stdout) if end < 0 else end + 1
        kept.append(stdout[position:end])
        position = end
    return b"".join(kept)


def run_case(command, case_dir, scratch, arguments):
    shutil.rmtree(scratch, ignore_errors=True)
    shutil.copytree(case_dir, scratch, ignore=lambda d, names: [
        n for n in names if d == case_dir and n in CONTROL])
    environment = {k: v for k, v in os.environ.items() if k not in CLEARED}
    env_path = os.path.join(case_dir, "env")
    if os.path.exists(env_path):
        with open(env_path, encoding="latin-1") as f:
            for line in f.read().splitlines():
                name, _, value = line.partition("=")
                environment[name] = value.replace("@DIR@", scratch)
    stdin_path = os.path.join(case_dir, "stdin")
    with open(stdin_path if os.path.exists(stdin_path) else os.devnull, "rb") as stdin:
        done = subprocess.run(command + arguments, cwd=scratch, env=environment, stdin=stdin,
                              stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=60)
    files = {}
    for root, _, names in os.walk(scratch):
        for name in names:
            path = os.path.join(root, name)
            with open(path, "rb") as f:
                files[os.path.relpath(path, scratch)] = f.read()
    # The folder a run names is its own scratch folder, which differs between the two runs.
    stdout = done.stdout
    for folder in {scratch, os.path.realpath(scratch)}:
        stdout = stdout.replace(os.fsencode(folder), b"@DIR@")
    return done.returncode, stdout, done.stderr, files


def compare(command, case_dir, work, name, plain_arguments, quiet_arguments):
    """What differs between the plain run of the case and its quiet run."""
    plain = run_case(command, case_dir, os.path.join(work, "plain", name), plain_arguments)
    quiet = run_case(command, case_dir, os.path.join(work, "quiet", name), quiet_arguments)
    problems = []
    if quiet[0] != plain[0]:
        problems.append("exit code %d, without the option %d" % (quiet[0], plain[0]))
    if quiet[2] != plain[2]:
        problems.append("standard error differs")
    if sorted(quiet[3]) != sorted(plain[3]):
        problems.append("files %s, without the option %s" % (sorted(quiet[3]), sorted(plain[3])))
    else:
        problems += ["%s differs" % f for f in sorted(plain[3]) if quiet[3][f] != plain[3][f]]
    expected = without_progress(plain[1])
    if quiet[1] != expected:
        problems.append("standard output %r, expected %r" % (quiet[1][:400], expected[:400]))
    return problems


def main():
    varnok, cases_dir, work = sys.argv[1:4]
    command = sys.argv[4:5] + [os.path.abspath(varnok)]
    failures = 0
    compared = 0
    for name in sorted(os.listdir(cases_dir)):
        case_dir = os.path.join(cases_dir, name)
        with open(os.path.join(case_dir, "cmd"), encoding="latin-1") as f:
            arguments = f.read().splitlines()
        plain_arguments = [a for a in arguments if a != "--quiet"]
        quiet_arguments = arguments if "--quiet" in arguments else arguments + ["--quiet"]
        if not plain_arguments or any(is_unknown_switch(a) for a in plain_arguments):
            continue
        if not any(a.startswith("--") for a in plain_arguments):
            # Both runs with a long option, as the quiet one has: such a run never waits for a name
            # and keeps the earlier bibliography when it stops.
            plain_arguments = plain_arguments + ["--warnings-ok"]
            quiet_arguments = quiet_arguments + ["--warnings-ok"]
        compared += 1
        problems = compare(command, case_dir, work, name, plain_arguments, quiet_arguments)
        if problems and len(command) > 1:
            problems = compare(command, case_dir, work, name, plain_arguments, quiet_arguments)
        if problems:
            failures += 1
            print("%s:\n  %s" % (name, "\n  ".join(problems)))
    shutil.rmtree(work, ignore_errors=True)
    print("%d cases compared, %d differ" % (compared, failures))
    return 1 if failures or compared == 0 else 0

if __name__ == "__main__":
    sys.exit(main())
