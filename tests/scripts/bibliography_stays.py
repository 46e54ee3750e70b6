#!/usr/bin/env python3
# Under a long option a run never waits at the terminal and never costs the user the last good
# bibliography. Each run is a whole run of the program in a folder of its own:
#  - every way a run stops before its style has run to its end (a style not found, a fatal error,
#    a designed capacity, an error of the entry-string store at start-up and in the middle of the
#    run, an interrupt by SIGINT, SIGTERM and SIGHUP while the run waits on a database that is a
#    FIFO) leaves the earlier NAME.bbl byte for byte, no other file than the log, and a log whose
#    last line says that NAME.bbl was not replaced;
#  - a run that finishes, with or without errors, replaces it, keeping its permissions; a NAME.bbl
#    that is a symbolic link stays a link and the file it points to is replaced (or kept);
#  - a designed run (no long option) still empties the earlier NAME.bbl when it stops;
#  - with its input kept open (a pipe never closed), a run whose name cannot be opened, or that has
#    no name, ends at once with exit code 3 instead of waiting for a name.
# The time-outs only guard the test against a run that hangs; nothing is timed.
#
#   bibliography_stays.py VARNOK WORK_DIR
#
# Exit code 0 when everything holds, 1 otherwise.

import os
import shutil
import signal
import stat
import subprocess
import sys
import threading

VARNOK = os.path.abspath(sys.argv[1])
WORK = os.path.abspath(sys.argv[2])
GUARD = 60  # seconds after which a run counts as hanging
BANNER = b"This is Varnok, Version 0.99c [3c]/0.1 beta CS\n"
EARLIER = b"\\begin{thebibliography}{1}\n\\bibitem{earlier} The last good one.\n" \
          b"\\end{thebibliography}\n"
NOT_REPLACED = b"t.bbl was not replaced: this run did not finish a bibliography\n"
CLEARED = ["BIBINPUT", "TEXINPUT", "VANTODRV", "TMP", "VMPAGES", "BIBINPUTS", "BSTINPUTS"]
FAILURES = []

STYLE = ("ENTRY { title } {} {}\n"
         "FUNCTION {book} { \"\\bibitem{\" cite$ * \"}\" * write$ newline$ title write$ newline$ }\n"
         "READ\n"
         "ITERATE {call.type$}\n")
# call.type$ calls itself through the type function of every entry: the recursion stops at 1000.
RECURSIVE_STYLE = ("ENTRY { title } {} {}\nFUNCTION {book} { call.type$ }\nREAD\n"
                   "ITERATE {call.type$}\n")
DATABASE = "@book{a, title = {Prvni}}\n@book{b, title = {Druha}}\n"


def check(name, condition, detail=""):
    if not condition:
        FAILURES.append(name)
        print("FAIL %s%s" % (name, ": " + detail if detail else ""))


def fresh(name, aux, files=None, bbl=EARLIER):
    folder = os.path.join(WORK, name)
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    write(os.path.join(folder, "t.aux"), aux)
    for file_name, text in (files or {}).items():
        write(os.path.join(folder, file_name), text)
    if bbl is not None:
        write(os.path.join(folder, "t.bbl"), bbl)
    return folder


def write(path, text):
    with open(path, "wb") as f:
        f.write(text if isinstance(text, bytes) else text.encode("utf-8"))


def read(path):
    with open(path, "rb") as f:
        return f.read()


def environment(extra=None):
    env = {k: v for k, v in os.environ.items() if k not in CLEARED}
    env.update(extra or {})
    return env


def run(folder, args, env=None, stdin=subprocess.DEVNULL):
    return subprocess.run([VARNOK] + args, cwd=folder, env=environment(env), stdin=stdin,
                          capture_output=True, timeout=GUARD)


def aux(style="t", databases="t", cite="*"):
    return "\\citation{%s}\n\\bibdata{%s}\n\\bibstyle{%s}\n" % (cite, databases, style)


def expect_kept(name, folder, code, exit_code, before, bbl=EARLIER):
    """The stop left the earlier bibliography as it was, and nothing but the log besides."""
    check(name + ": exit code", code == exit_code, "%d, not %d" % (code, exit_code))
    path = os.path.join(folder, "t.bbl")
    if bbl is None:
        check(name + ": still no bibliography", not os.path.lexists(path))
    else:
        check(name + ": the earlier bibliography byte for byte", read(path) == bbl, repr(read(path)))
    after = sorted(os.listdir(folder))
    check(name + ": no other file", after == sorted(set(before) | {"t.blg"}), repr(after))
    log = read(os.path.join(folder, "t.blg"))
    check(name + ": the log's last line", log.endswith(NOT_REPLACED), repr(log[-200:]))


def stops():
    cases = [
        # name, options, the auxiliary file, the other inputs, environment, exit code
        ("style not found", ["--modern"], aux(style="csn690"), {"t.bib": DATABASE}, None, 2),
        ("a fatal error", ["--modern"], aux(), {"t.bib": DATABASE, "t.bst": RECURSIVE_STYLE},
         None, 3),
        ("a designed capacity", ["--utf8"],
         aux(databases=",".join("d%d" % i for i in range(1, 22))),
         dict([("d%d.bib" % i, "") for i in range(1, 22)] + [("t.bst", STYLE)]), None, 3),
        ("a line past the designed buffer", ["--warnings-ok"],
         aux() + "\\citation{" + "x" * 3100 + "}\n", {"t.bib": DATABASE, "t.bst": STYLE}, None, 3),
        ("no \\bibstyle at all", ["--quiet"], "\\citation{*}\n\\bibdata{t}\n", {"t.bib": DATABASE},
         None, 2),
        ("a style not found, where there was no bibliography", ["--modern"], aux(style="csn690"),
         {"t.bib": DATABASE}, None, 2),
    ]
    for name, options, aux_text, files, env, exit_code in cases:
        bbl = None if "no bibliography" in name else EARLIER
        folder = fresh("stop-" + name.replace(" ", "-").replace("\\", ""), aux_text, files, bbl)
        before = os.listdir(folder)
        done = run(folder, options + ["t"], env)
        expect_kept(name, folder, done.returncode, exit_code, before, bbl)
        check(name + ": the terminal's last line", done.stdout.endswith(NOT_REPLACED),
              repr(done.stdout[-200:]))


def store_errors():
    # Out of memory at start-up: nothing is opened, the earlier bibliography is untouched.
    folder = fresh("store-out-of-memory", aux(), {"t.bib": DATABASE, "t.bst": STYLE})
    before = sorted(os.listdir(folder))
    # (Under --large-tables the store is in memory and has no pages to get.)
    done = run(folder, ["--utf8", "t"], {"VMPAGES": "0"})
    check("out of memory: exit code", done.returncode == 10, str(done.returncode))
    check("out of memory: the message", done.stderr == b"\n*** Out of memory\n", repr(done.stderr))
    check("out of memory: the bibliography", read(os.path.join(folder, "t.bbl")) == EARLIER)
    check("out of memory: nothing made", sorted(os.listdir(folder)) == before)

    # The temporary file cannot be made in the middle of the run: TMP names a folder the run may
    # not write. A user without that right is needed; root may write anywhere.
    setpriv = shutil.which("setpriv")
    if os.geteuid() != 0 or setpriv is None:
        print("skipped: the store's temporary file that cannot be made (needs root and setpriv)")
        return
    entries = "".join("@book{k%d, title = {Nazev %d}}\n" % (i, i) for i in range(400))
    folder = fresh("store-no-temporary-file", aux(), {"t.bib": entries, "t.bst": STYLE})
    closed = os.path.join(WORK, "closed-tmp")
    os.makedirs(closed, exist_ok=True)
    os.chmod(closed, 0o755)
    os.chmod(folder, 0o777)
    for file_name in os.listdir(folder):
        os.chmod(os.path.join(folder, file_name), 0o666)
    before = os.listdir(folder)
    done = subprocess.run([setpriv, "--reuid=65534", "--regid=65534", "--clear-groups", VARNOK,
                           "--utf8", "t"], cwd=folder, capture_output=True, timeout=GUARD,
                          env=environment({"VMPAGES": "1", "TMP": closed}))
    check("no temporary file: the message",
          done.stderr.startswith(b"\n*** Cannot create temporary file"), repr(done.stderr))
    expect_kept("no temporary file", folder, done.returncode, 20, before)


def interrupts():
    for number in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP):
        name = "interrupted by %s" % signal.Signals(number).name
        folder = fresh("interrupt-" + signal.Signals(number).name, aux(databases="t,fronta"),
                       {"t.bib": DATABASE, "t.bst": STYLE})
        fifo = os.path.join(folder, "fronta.bib")
        os.mkfifo(fifo)
        before = os.listdir(folder)
        process = subprocess.Popen([VARNOK, "--modern", "t"], cwd=folder, env=environment(),
                                   stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                   stderr=subprocess.PIPE)
        guard = threading.Timer(GUARD, process.kill)
        guard.start()
        # Opening the FIFO for writing returns once the run has opened it for reading: the run
        # is then in its auxiliary pass, its new bibliography made, and it waits for the first
        # line of the database, which never comes.
        writer = os.open(fifo, os.O_WRONLY)
        new_files = [f for f in os.listdir(folder) if f.startswith("t.bbl.")]
        check(name + ": the new bibliography is written beside the earlier one",
              len(new_files) == 1, repr(new_files))
        process.send_signal(number)
        out, _ = process.communicate()
        guard.cancel()
        os.close(writer)
        check(name + ": ended by the signal", process.returncode == -number,
              str(process.returncode))
        os.remove(fifo)
        expect_kept(name, folder, 0, 0, [f for f in before if f != "fronta.bib"])
        check(name + ": the terminal's last line", out.endswith(NOT_REPLACED), repr(out[-200:]))


def finished_runs():
    # A finished run replaces the bibliography, with errors too (a database file not found), and
    # the new one keeps the permissions of the one it replaced.
    for name, databases, exit_code in [("a clean run", "t", 0), ("a run with errors", "t,chybi", 2)]:
        folder = fresh("finished-" + name.replace(" ", "-"), aux(databases=databases),
                       {"t.bib": DATABASE, "t.bst": STYLE})
        os.chmod(os.path.join(folder, "t.bbl"), 0o640)
        before = os.listdir(folder)
        done = run(folder, ["--modern", "t"])
        check(name + ": exit code", done.returncode == exit_code, str(done.returncode))
        bbl = os.path.join(folder, "t.bbl")
        check(name + ": the new bibliography", read(bbl) == b"\\bibitem{a}\nPrvni\n"
              b"\\bibitem{b}\nDruha\n", repr(read(bbl)))
        check(name + ": its permissions", stat.S_IMODE(os.stat(bbl).st_mode) == 0o640,
              oct(os.stat(bbl).st_mode))
        check(name + ": no other file",
              sorted(os.listdir(folder)) == sorted(set(before) | {"t.blg"}))
        check(name + ": nothing said of it", NOT_REPLACED not in read(os.path.join(folder, "t.blg")))


def links():
    for name, style, exit_code, replaced in [("a finished run", "t", 0, True),
                                             ("a style not found", "chybi", 2, False)]:
        folder = fresh("link-" + name.replace(" ", "-"), aux(style=style),
                       {"t.bib": DATABASE, "t.bst": STYLE}, bbl=None)
        os.makedirs(os.path.join(folder, "vystup"))
        write(os.path.join(folder, "vystup", "prace.bbl"), EARLIER)
        os.symlink("vystup/prace.bbl", os.path.join(folder, "t.bbl"))
        done = run(folder, ["--long-names", "t"])
        check(name + " through a link: exit code", done.returncode == exit_code,
              str(done.returncode))
        check(name + " through a link: still a link", os.path.islink(os.path.join(folder, "t.bbl"))
              and os.readlink(os.path.join(folder, "t.bbl")) == "vystup/prace.bbl")
        got = read(os.path.join(folder, "vystup", "prace.bbl"))
        want = b"\\bibitem{a}\nPrvni\n\\bibitem{b}\nDruha\n" if replaced else EARLIER
        check(name + " through a link: the file it points to", got == want, repr(got))
        check(name + " through a link: nothing else beside it",
              os.listdir(os.path.join(folder, "vystup")) == ["prace.bbl"])


def designed_run():
    # Without a long option the designed run opens NAME.bbl with the log, emptying it at once.
    folder = fresh("designed-style-not-found", aux(style="chybi"), {"t.bib": DATABASE})
    done = run(folder, ["t"])
    check("designed: exit code", done.returncode == 2, str(done.returncode))
    check("designed: the bibliography is emptied", read(os.path.join(folder, "t.bbl")) == b"")
    check("designed: nothing said of it", NOT_REPLACED not in done.stdout)


def never_waits():
    cases = [
        ("a name that cannot be opened", ["--modern", "nothere"],
         BANNER + b"I couldn't open file name `nothere.aux'\nI looked in the folder %s\n"),
        ("a name in a folder that is not there", ["--long-names", "Diplomova prace/nothere"],
         BANNER + b"I couldn't open file name `Diplomova prace/nothere.aux'\n"
         b"I looked in the folder %s/Diplomova prace\n"),
        ("no name at all", ["--utf8"],
         BANNER + b"varnok: no file name on the command line\nTry varnok --help.\n"),
    ]
    for name, args, stdout in cases:
        folder = fresh("never-waits-" + name.replace(" ", "-"), "", bbl=None)
        os.remove(os.path.join(folder, "t.aux"))
        # The input stays open and empty, as an editor keeps it: a pipe whose writing end this
        # test holds until the run has ended. A name is never asked for.
        reading, writing = os.pipe()
        output_path = os.path.join(WORK, "never-waits.out")
        with open(output_path, "wb") as output:
            process = subprocess.Popen([VARNOK] + args, cwd=folder, env=environment(),
                                       stdin=reading, stdout=output, stderr=subprocess.DEVNULL)
        os.close(reading)
        try:
            process.wait(timeout=GUARD)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()
            check(name + ": the run waited for its input", False)
            continue
        finally:
            os.close(writing)
        out = read(output_path)
        os.remove(output_path)
        want = stdout % os.fsencode(os.path.realpath(folder)) if b"%s" in stdout else stdout
        check(name + ": exit code", process.returncode == 3, str(process.returncode))
        check(name + ": the terminal", out == want, repr(out))
        check(name + ": nothing made", os.listdir(folder) == [], repr(os.listdir(folder)))


def main():
    shutil.rmtree(WORK, ignore_errors=True)
    os.makedirs(WORK)
    stops()
    store_errors()
    interrupts()
    finished_runs()
    links()
    designed_run()
    never_waits()
    if FAILURES:
        print("%d checks failed" % len(FAILURES))
        return 1
    shutil.rmtree(WORK, ignore_errors=True)
    print("every run kept or replaced the bibliography as it should")
    return 0


if __name__ == "__main__":
    sys.exit(main())
