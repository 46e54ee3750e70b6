#!/usr/bin/env python3
# Varnok driven the way a build tool drives it. The tool here plays by the rules such tools
# follow: it runs the engine (tests/build_tool/stand_in_latex.py), then varnok with its configured
# command line (the options, its own quiet switch, then the .aux file) when the bibliography is
# out of date, then the engine again while the engine asks for a rerun. It stops the build on a
# nonzero code of varnok, except a 2 whose every error is a message of a first run (the included
# auxiliary file not written yet, no \citation yet), which it reads from the log as such tools
# do: the "Warning--" lines, and the summary "(There were N error messages)" or "(There was 1
# error message)".
#
#   build_tool_runs.py VARNOK WORK_DIR
#
# The document is the Czech thesis of tests/build_tool/thesis (UTF-8, a style and database of its
# own). Every expected text below is worked out from what the style writes and from the program's
# messages. Exit code 0 when every scenario holds, 1 otherwise.

import json
import os
import re
import shutil
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
BUILD_TOOL_DIR = os.path.join(os.path.dirname(HERE), "build_tool")
ENGINE = os.path.join(BUILD_TOOL_DIR, "stand_in_latex.py")
THESIS = os.path.join(BUILD_TOOL_DIR, "thesis")

BANNER = "This is Varnok, Version 0.99c [3c]/0.1 beta CS\n"
# The variables of the search, and those of the store, are the scenario's own.
CLEARED = ["BIBINPUT", "TEXINPUT", "BIBINPUTS", "BSTINPUTS", "VANTODRV", "TMP", "VMPAGES"]
HARMLESS = ["I couldn't open auxiliary file ", "I found no \\citation commands"]
UNDEFINED = re.compile(r"^LaTeX Warning: Citation `([^']*)' on page 1 undefined", re.M)
ERRORS = re.compile(r"^\((?:There were (\d+) error messages|There was (1) error message)\)$", re.M)
RERUN = "Rerun to get cross-references right."
MAX_ENGINE_RUNS = 5

# The bibliography of the thesis as the style writes it: sorted in Czech order by the last name
# (C, then Č, then H, then CH), "b.~r." for the empty year.
THESIS_BBL = """\\begin{thebibliography}{99}

\\bibitem{cibulka}
Jan Cibulka. \\emph{Dějiny obce Libčice}. Academia, 2001.

\\bibitem{capek}
Karel Čapek. \\emph{Válka s mloky}. Praha: Fr. Borový, 1936.

\\bibitem{hruba}
Šárka Hrubá. \\emph{Řeka a město}. Brno, 2019.

\\bibitem{chalupa}
Petr Chalupa. \\emph{Šumava v zimě}. b.~r.

\\end{thebibliography}
"""
THESIS_WARNINGS = ('Warning--I didn\'t find a database entry for "novak2020"\n'
                   "Warning--empty year in chalupa\n"
                   "(There were 2 warnings)\n")


def thesis_log(aux_shown):
    """The log of the thesis's run, the aux file named as varnok was given it."""
    return ("The top-level auxiliary file: %s\n"
            "The style file: cesky.bst\n"
            "Database file #1: zdroje.bib\n" % aux_shown) + THESIS_WARNINGS


def read(path):
    with open(path, encoding="utf-8") as f:
        return f.read()


def write(path, text):
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


class Step:
    def __init__(self, program, code, stdout):
        self.program = program
        self.code = code
        self.stdout = stdout


class BuildTool:
    """One document and the tool's settings for it.

    command: the bibliography step's command line, "%O" for the tool's options (the quiet switch)
    and "%S" for the .aux file. aux_as: how the .aux is passed: "name" (NAME.aux, in the document's
    folder, the outputs there too or in out_dir), "relative" (out_dir/NAME.aux), "absolute" (the
    same as an absolute path), "inside" (NAME.aux after changing into out_dir, with BIBINPUTS and
    BSTINPUTS set to the document's folder and an empty element).
    """

    def __init__(self, varnok, doc_dir, command, quiet_switch=None, out_dir=None, aux_as="name"):
        self.varnok = varnok
        self.doc_dir = doc_dir
        self.name = "thesis"
        self.command = command
        self.quiet_switch = quiet_switch
        self.out_dir = out_dir
        self.aux_as = aux_as
        self.steps = []
        self.failed = None
        self.last_run_state = None  # what varnok last ran on in this build

    def out_path(self, file_name):
        folder = self.doc_dir if self.out_dir is None else os.path.join(self.doc_dir, self.out_dir)
        return os.path.join(folder, file_name)

    def engine(self):
        arguments = [sys.executable, ENGINE]
        if self.out_dir is not None:
            arguments.append("-into=" + self.out_dir)
        arguments.append(self.name)
        result = subprocess.run(arguments, cwd=self.doc_dir, capture_output=True, text=True)
        self.steps.append(Step("engine", result.returncode, result.stdout))
        return result.returncode == 0

    def varnok_arguments(self):
        options = [] if self.quiet_switch is None else [self.quiet_switch]
        if self.aux_as == "name":
            source = self.name + ".aux"
        elif self.aux_as == "relative":
            source = os.path.join(self.out_dir, self.name + ".aux")
        elif self.aux_as == "absolute":
            source = os.path.abspath(self.out_path(self.name + ".aux"))
        else:
            source = self.name + ".aux"
        arguments = []
        for word in self.command:
            if word == "%O":
                arguments.extend(options)
            elif word == "%S":
                arguments.append(source)
            else:
                arguments.append(word)
        return [self.varnok if arguments[0] == "varnok" else arguments[0]] + arguments[1:]

    def run_varnok(self):
        env = {k: v for k, v in os.environ.items() if k not in CLEARED}
        cwd = self.doc_dir
        if self.aux_as == "inside":
            cwd = self.out_path("")
            env["BIBINPUTS"] = os.path.abspath(self.doc_dir) + ":"
            env["BSTINPUTS"] = os.path.abspath(self.doc_dir) + ":"
        result = subprocess.run(self.varnok_arguments(), cwd=cwd, env=env, capture_output=True,
                                stdin=subprocess.DEVNULL)
        self.steps.append(Step("varnok", result.returncode, result.stdout.decode("utf-8")))
        return result.returncode

    def bibliography_state(self):
        """What the bibliography depends on: the aux lines for it and the database files."""
        aux = read(self.out_path(self.name + ".aux"))
        lines = [line for line in aux.splitlines()
                 if line.startswith(("\\citation{", "\\bibdata{", "\\bibstyle{", "\\@input{"))]
        databases = {}
        for line in lines:
            if line.startswith("\\bibdata{"):
                for database in line[len("\\bibdata{"):-1].split(","):
                    path = os.path.join(self.doc_dir, database + ".bib")
                    databases[database] = read(path) if os.path.exists(path) else None
        return {"aux": lines, "databases": databases}

    def state_file(self):
        return self.out_path(self.name + ".fdb")

    def bibliography_out_of_date(self, state):
        if not any(line.startswith("\\bibdata{") for line in state["aux"]):
            return False
        if state == self.last_run_state:
            return False  # once per build for the same inputs, whatever it left
        if not os.path.exists(self.out_path(self.name + ".bbl")):
            return True
        if not os.path.exists(self.state_file()):
            return True
        return json.loads(read(self.state_file())) != state

    def harmless_only(self):
        """A code 2 of a first run: every error counted in the log is a harmless message."""
        try:
            log = read(self.out_path(self.name + ".blg"))
        except FileNotFoundError:
            return False
        summary = ERRORS.search(log)
        if summary is None:
            return False
        errors = int(summary.group(1) or summary.group(2))
        harmless = sum(1 for line in log.splitlines() if line.startswith(tuple(HARMLESS)))
        return errors == harmless

    def build(self):
        """The whole build; True when it ran to the end."""
        if not self.engine():
            self.failed = "engine"
            return False
        engine_runs = 1
        while True:
            state = self.bibliography_state()
            if self.bibliography_out_of_date(state):
                code = self.run_varnok()
                self.last_run_state = state
                if code != 0 and not (code == 2 and self.harmless_only()):
                    self.failed = "varnok %d" % code
                    return False
                write(self.state_file(), json.dumps(state))
            elif RERUN not in self.steps[-1].stdout:
                return True
            if engine_runs == MAX_ENGINE_RUNS:
                self.failed = "too many runs"
                return False
            if not self.engine():
                self.failed = "engine"
                return False
            engine_runs += 1

    def programs(self):
        return [step.program for step in self.steps]

    def varnok_step(self):
        runs = [step for step in self.steps if step.program == "varnok"]
        return runs[-1] if runs else None

    def undefined(self):
        """The citations the last engine run found undefined."""
        runs = [step for step in self.steps if step.program == "engine"]
        return UNDEFINED.findall(runs[-1].stdout)

    def log(self):
        return read(self.out_path(self.name + ".blg"))

    def warning_lines(self):
        return [line for line in self.log().splitlines() if line.startswith("Warning--")]


class Checks:
    def __init__(self):
        self.failures = 0

    def equal(self, what, actual, expected):
        if actual != expected:
            self.failures += 1
            print("FAIL %s:\n  expected %r\n  got      %r" % (what, expected, actual))

    def true(self, what, condition):
        if not condition:
            self.failures += 1
            print("FAIL %s" % what)


def fresh_thesis(work, label, tex=None):
    folder = os.path.join(work, label)
    shutil.rmtree(folder, ignore_errors=True)
    shutil.copytree(THESIS, folder)
    if tex is not None:
        write(os.path.join(folder, "thesis.tex"), tex)
    return folder


MODERN = ["varnok", "--modern", "%O", "%S"]


def scenario_warnings_do_not_stop(varnok, work, checks):
    """a. The thesis with warnings builds to the end under --modern, and not without it."""
    tool = BuildTool(varnok, fresh_thesis(work, "a-modern"), MODERN)
    checks.true("a: the build runs to the end (%s)" % tool.failed, tool.build())
    checks.equal("a: the programs run", tool.programs(),
                 ["engine", "varnok", "engine", "engine"])
    step = tool.varnok_step()
    checks.equal("a: varnok's exit code", step.code, 0)
    checks.equal("a: varnok's terminal", step.stdout, BANNER + thesis_log("thesis.aux"))
    checks.equal("a: the log", tool.log(), thesis_log("thesis.aux"))
    checks.equal("a: the log's Warning-- lines", len(tool.warning_lines()), 2)
    checks.equal("a: the bibliography", read(tool.out_path("thesis.bbl")), THESIS_BBL)
    checks.equal("a: citations left undefined", tool.undefined(), ["novak2020"])
    # Nothing changed: the next build runs the engine alone.
    again = BuildTool(varnok, tool.doc_dir, MODERN)
    checks.true("a: the build again", again.build())
    checks.equal("a: the programs of an unchanged build", again.programs(), ["engine"])

    # The designed run ends such a build with 1: the engine is not run again, nothing is defined.
    plain = BuildTool(varnok, fresh_thesis(work, "a-plain"), ["varnok", "%O", "%S"])
    checks.true("a: without an option the build stops", not plain.build())
    checks.equal("a: it stops on", plain.failed, "varnok 1")
    checks.equal("a: the programs run without an option", plain.programs(), ["engine", "varnok"])
    checks.equal("a: the citations then undefined", sorted(plain.undefined()),
                 ["capek", "chalupa", "cibulka", "hruba", "novak2020"])
    # --warnings-ok alone is enough for the exit code (the names of the 8-bit run differ).
    ok = BuildTool(varnok, fresh_thesis(work, "a-warnings-ok"), ["varnok", "--warnings-ok", "%O",
                                                                 "%S"])
    checks.true("a: --warnings-ok alone builds to the end (%s)" % ok.failed, ok.build())
    checks.equal("a: the Warning-- lines under --warnings-ok", len(ok.warning_lines()), 2)
    checks.true("a: the summary under --warnings-ok", ok.log().endswith("(There were 2 warnings)\n"))


def scenario_database_changed(varnok, work, checks):
    """b. After the database changed, the next build gives the new bibliography."""
    tool = BuildTool(varnok, fresh_thesis(work, "b-changed"), MODERN)
    checks.true("b: the first build", tool.build())
    database = os.path.join(tool.doc_dir, "zdroje.bib")
    text = read(database).replace("  year = {},\n", "  year = {2022},\n")
    text += ("\n@book{novak2020,\n  author = {Jan Novák},\n  title = {Nové prameny},\n"
             "  address = {Brno},\n  publisher = {Host},\n  year = {2020},\n}\n")
    write(database, text)
    again = BuildTool(varnok, tool.doc_dir, MODERN)
    checks.true("b: the build after the change (%s)" % again.failed, again.build())
    # The first engine run still has novak2020 undefined, the one after varnok asks for a rerun
    # (the labels moved), the last one defines everything.
    checks.equal("b: the programs run", again.programs(), ["engine", "varnok", "engine", "engine"])
    step = again.varnok_step()
    checks.equal("b: varnok's exit code", step.code, 0)
    checks.equal("b: varnok's terminal", step.stdout,
                 BANNER + "The top-level auxiliary file: thesis.aux\nThe style file: cesky.bst\n"
                 "Database file #1: zdroje.bib\n")
    expected = THESIS_BBL.replace("b.~r.", "2022.").replace(
        "\\end{thebibliography}",
        "\\bibitem{novak2020}\nJan Novák. \\emph{Nové prameny}. Brno: Host, 2020.\n\n"
        "\\end{thebibliography}")
    checks.equal("b: the new bibliography", read(again.out_path("thesis.bbl")), expected)
    checks.equal("b: citations left undefined", again.undefined(), [])


def scenario_output_folder(varnok, work, checks):
    """c. An output folder, the .aux passed with its folder, absolute, or from inside."""
    for aux_as in ["relative", "absolute", "inside"]:
        tool = BuildTool(varnok, fresh_thesis(work, "c-" + aux_as), MODERN, out_dir="out",
                         aux_as=aux_as)
        checks.true("c %s: the build runs to the end (%s)" % (aux_as, tool.failed), tool.build())
        checks.equal("c %s: the programs run" % aux_as, tool.programs(),
                     ["engine", "varnok", "engine", "engine"])
        shown = {"relative": "out/thesis.aux",
                 "absolute": os.path.abspath(tool.out_path("thesis.aux")),
                 "inside": "thesis.aux"}[aux_as]
        checks.equal("c %s: varnok's terminal" % aux_as, tool.varnok_step().stdout,
                     BANNER + thesis_log(shown))
        checks.equal("c %s: the log in the folder" % aux_as, tool.log(), thesis_log(shown))
        checks.equal("c %s: the bibliography in the folder" % aux_as,
                     read(tool.out_path("thesis.bbl")), THESIS_BBL)
        checks.equal("c %s: the document's own folder" % aux_as, sorted(os.listdir(tool.doc_dir)),
                     ["cesky.bst", "out", "thesis.tex", "zdroje.bib"])
        checks.equal("c %s: citations left undefined" % aux_as, tool.undefined(), ["novak2020"])

    # From inside the folder the two variables are read under --long-names alone: with
    # --warnings-ok but no --long-names the style and the database are not found.
    tool = BuildTool(varnok, fresh_thesis(work, "c-inside-short"), ["varnok", "--warnings-ok",
                                                                    "%O", "%S"],
                     out_dir="out", aux_as="inside")
    checks.true("c: without --long-names the build stops", not tool.build())
    checks.equal("c: it stops on", tool.failed, "varnok 2")
    log = tool.log()
    for line in ["I couldn't open style file cesky.bst", "I couldn't open database file zdroje.bib",
                 "I found no database files---while reading file thesis.aux",
                 "I found no style file---while reading file thesis.aux"]:
        checks.true("c: the log without --long-names says " + line, line in log.splitlines())
    checks.true("c: the summary without --long-names",
                log.endswith("(There were 4 error messages)\n"
                             "thesis.bbl was not replaced: this run did not finish a bibliography\n"))


CHAPTERS_TEX = ("\\documentclass{report}\n\\begin{document}\n\\include{kap1}\n\\include{kap2}\n"
                "\\bibliographystyle{cesky}\n\\bibliography{zdroje}\n\\end{document}\n")


def chapters_thesis(work, label, includeonly=None):
    """The thesis in two included chapters, each citing two of the four entries."""
    tex = CHAPTERS_TEX
    if includeonly is not None:
        tex = tex.replace("\\begin{document}", "\\includeonly{%s}\n\\begin{document}" % includeonly)
    folder = fresh_thesis(work, label, tex)
    write(os.path.join(folder, "kap1.tex"), "\\chapter{Úvod}\nJiž \\cite{capek} a \\cite{cibulka}.\n")
    write(os.path.join(folder, "kap2.tex"), "\\chapter{Šumava}\nViz \\cite{chalupa,hruba}.\n")
    return folder


def chapters_log(aux_shown, chapters, tail):
    """The log of a run over the chapters' thesis; chapters: (name, found) in their order, each
    missing one an error with its line of the top-level file; tail: what follows the database."""
    log = "The top-level auxiliary file: %s\n" % aux_shown
    for line_number, (name, found) in enumerate(chapters, start=2):
        if found:
            log += "A level-1 auxiliary file: %s\n" % name
        else:
            log += ("I couldn't open auxiliary file %s\n---line %d of file %s\n : \\@input{%s\n"
                    " : %s}\nI'm skipping whatever remains of this command\n"
                    % (name, line_number, aux_shown, name, " " * len("\\@input{" + name)))
    return log + "The style file: cesky.bst\nDatabase file #1: zdroje.bib\n" + tail


def scenario_chapters_in_output_folder(varnok, work, checks):
    """f. Chapters built into an output folder, varnok called from the document's folder."""
    every = [("kap1.aux", True), ("kap2.aux", True)]
    for aux_as in ["relative", "absolute", "inside"]:
        tool = BuildTool(varnok, chapters_thesis(work, "f-" + aux_as), MODERN, out_dir="build",
                         aux_as=aux_as)
        checks.true("f %s: the build runs to the end (%s)" % (aux_as, tool.failed), tool.build())
        shown = {"relative": "build/thesis.aux",
                 "absolute": os.path.abspath(tool.out_path("thesis.aux")),
                 "inside": "thesis.aux"}[aux_as]
        log = chapters_log(shown, every, "Warning--empty year in chalupa\n(There was 1 warning)\n")
        checks.equal("f %s: varnok's terminal" % aux_as, tool.varnok_step().stdout, BANNER + log)
        checks.equal("f %s: the log" % aux_as, tool.log(), log)
        checks.equal("f %s: the bibliography" % aux_as, read(tool.out_path("thesis.bbl")),
                     THESIS_BBL)
        checks.equal("f %s: every citation of both chapters defined" % aux_as, tool.undefined(),
                     [])

    # Without --long-names the chapters are opened only as named, in the current folder: the
    # designed run does not find them there.
    tool = BuildTool(varnok, chapters_thesis(work, "f-designed"),
                     ["varnok", "--warnings-ok", "%O", "%S"], out_dir="build", aux_as="relative")
    tool.build()
    checks.equal("f: without --long-names the code", tool.varnok_step().code, 2)
    # No chapter read, so no citation either.
    checks.equal("f: without --long-names the log", tool.log(),
                 chapters_log("build/thesis.aux", [("kap1.aux", False), ("kap2.aux", False)],
                              "").replace(
                     "The style file: cesky.bst\n",
                     "The style file: cesky.bst\n"
                     "I found no \\citation commands---while reading file build/thesis.aux\n")
                 + "(There were 3 error messages)\n")

    # A chapter left out by \includeonly has its \@input line but no file, in either place: the
    # designed message, which the tool takes for a first run's.
    tool = BuildTool(varnok, chapters_thesis(work, "f-missing", includeonly="kap1"), MODERN,
                     out_dir="build", aux_as="relative")
    checks.true("f missing: the build runs to the end (%s)" % tool.failed, tool.build())
    checks.equal("f missing: varnok's code", tool.varnok_step().code, 2)
    # The chapter left out cites nothing in this build, so chalupa's empty year is not met.
    checks.equal("f missing: the log", tool.log(),
                 chapters_log("build/thesis.aux", [("kap1.aux", True), ("kap2.aux", False)],
                              "(There was 1 error message)\n"))
    checks.equal("f missing: the bibliography", read(tool.out_path("thesis.bbl")),
                 THESIS_BBL.split("\\bibitem{hruba}")[0] + "\\end{thebibliography}\n")
    checks.equal("f missing: no citation undefined", tool.undefined(), [])


def scenario_missing_style(varnok, work, checks):
    """d. A missing style stops the build with the designed errors, exit code 2."""
    tex = read(os.path.join(THESIS, "thesis.tex")).replace("{cesky}", "{neni}")
    tool = BuildTool(varnok, fresh_thesis(work, "d-missing-style", tex), MODERN)
    styles = os.path.realpath(os.path.join(os.path.dirname(os.path.abspath(varnok)), "styles"))
    checks.true("d: the build stops", not tool.build())
    checks.equal("d: it stops on", tool.failed, "varnok 2")
    checks.equal("d: the programs run", tool.programs(), ["engine", "varnok"])
    # The \bibstyle line is the sixth of the aux; the error is seen at its closing brace.
    log = ("The top-level auxiliary file: thesis.aux\n"
           "I couldn't open style file neni.bst\n"
           "---line 6 of file thesis.aux\n"
           " : \\bibstyle{neni\n"
           " :               }\n"
           "I'm skipping whatever remains of this command\n"
           # Where it was looked for, and the styles there are: those beside the program of this
           # build tree.
           "The style file was looked for as named, in the current folder, in \\vanto\\texinput, "
           "where the TeX installation finds them, in %s; the styles that come with varnok: %s\n"
           "I found no style file---while reading file thesis.aux\n"
           "(There were 2 error messages)\n"
           "thesis.bbl was not replaced: this run did not finish a bibliography\n") % (
               styles, " ".join(sorted(name[:-4] for name in os.listdir(styles)
                                       if name.endswith(".bst"))))
    checks.equal("d: varnok's terminal", tool.varnok_step().stdout, BANNER + log)
    checks.equal("d: the log", tool.log(), log)
    checks.true("d: no bibliography, as there was none before",
                not os.path.exists(tool.out_path("thesis.bbl")))
    checks.true("d: the tool does not take it for harmless", not tool.harmless_only())


def scenario_quiet_switch(varnok, work, checks):
    """e. The tool's own quiet switch, unknown to varnok, is an error under a long option."""
    for switch in ["-ticho", "-mlcky"]:
        tool = BuildTool(varnok, fresh_thesis(work, "e" + switch), MODERN, quiet_switch=switch)
        checks.true("e %s: the build stops" % switch, not tool.build())
        checks.equal("e %s: it stops on" % switch, tool.failed, "varnok 3")
        checks.equal("e %s: varnok's terminal" % switch, tool.varnok_step().stdout,
                     BANNER + "varnok: unknown option %s\nTry varnok --help.\n" % switch)
        checks.equal("e %s: nothing written" % switch, sorted(os.listdir(tool.out_path(""))),
                     ["cesky.bst", "thesis.aux", "thesis.log", "thesis.tex", "zdroje.bib"])
    # Without a long option the designed grammar answers the switch with the usage text and code
    # 0, having done nothing: the tool goes on and every citation stays undefined.
    tool = BuildTool(varnok, fresh_thesis(work, "e-plain"), ["varnok", "%O", "%S"],
                     quiet_switch="-ticho")
    tool.build()
    step = tool.varnok_step()
    checks.equal("e: without an option the code", step.code, 0)
    checks.true("e: without an option the usage text", step.stdout.startswith(
        BANNER + "Navod k pouziti:\n"))
    checks.true("e: without an option no bibliography",
                not os.path.exists(tool.out_path("thesis.bbl")))
    checks.equal("e: without an option the citations", len(tool.undefined()), 5)


def scenario_quiet(varnok, work, checks):
    """f. --quiet as the quiet switch: a clean run is silent, a run with warnings shows them."""
    tex = read(os.path.join(THESIS, "thesis.tex")).replace(
        "Novější pohled přináší \\cite{novak2020}.\n", "").replace("{chalupa,hruba}", "{hruba}")
    tool = BuildTool(varnok, fresh_thesis(work, "f-clean", tex), MODERN, quiet_switch="--quiet")
    checks.true("f: the clean build (%s)" % tool.failed, tool.build())
    checks.equal("f: the clean run's terminal", tool.varnok_step().stdout, "")
    checks.equal("f: the clean run's log", tool.log(),
                 "The top-level auxiliary file: thesis.aux\nThe style file: cesky.bst\n"
                 "Database file #1: zdroje.bib\n")
    checks.equal("f: citations left undefined", tool.undefined(), [])

    tool = BuildTool(varnok, fresh_thesis(work, "f-warnings"), MODERN, quiet_switch="--quiet")
    checks.true("f: the build with warnings", tool.build())
    checks.equal("f: the quiet terminal of warnings", tool.varnok_step().stdout, THESIS_WARNINGS)
    checks.equal("f: the log is unchanged", tool.log(), thesis_log("thesis.aux"))


def scenario_first_runs(varnok, work, checks):
    """The messages of a first run that the tool takes as harmless, as it finds them in the log."""
    # No citation yet: one error, the tool goes on.
    tex = "\\documentclass{report}\n\\begin{document}\nZatím bez citací.\n" \
          "\\bibliographystyle{cesky}\n\\bibliography{zdroje}\n\\end{document}\n"
    tool = BuildTool(varnok, fresh_thesis(work, "first-no-citation", tex), MODERN)
    checks.true("first: no citation is harmless (%s)" % tool.failed, tool.build())
    checks.equal("first: no citation, the programs", tool.programs(),
                 ["engine", "varnok", "engine"])
    checks.equal("first: no citation, the code", tool.varnok_step().code, 2)
    checks.equal("first: no citation, the log", tool.log(),
                 "The top-level auxiliary file: thesis.aux\n"
                 "The style file: cesky.bst\n"
                 "I found no \\citation commands---while reading file thesis.aux\n"
                 "Database file #1: zdroje.bib\n"
                 "(There was 1 error message)\n")

    # \includeonly: the chapter left out has no auxiliary file yet.
    tex = ("\\documentclass{report}\n\\includeonly{uvod}\n\\begin{document}\n"
           "\\include{uvod}\n\\include{zaver}\n"
           "\\bibliographystyle{cesky}\n\\bibliography{zdroje}\n\\end{document}\n")
    folder = fresh_thesis(work, "first-include", tex)
    write(os.path.join(folder, "uvod.tex"), "\\chapter{Úvod}\nViz \\cite{capek}.\n")
    write(os.path.join(folder, "zaver.tex"), "\\chapter{Závěr}\nViz \\cite{hruba}.\n")
    tool = BuildTool(varnok, folder, MODERN)
    checks.true("first: a missing chapter aux is harmless (%s)" % tool.failed, tool.build())
    checks.equal("first: the chapter, the code", tool.varnok_step().code, 2)
    checks.equal("first: the chapter, the log", tool.log(),
                 "The top-level auxiliary file: thesis.aux\n"
                 "A level-1 auxiliary file: uvod.aux\n"
                 "I couldn't open auxiliary file zaver.aux\n"
                 "---line 3 of file thesis.aux\n"
                 " : \\@input{zaver.aux\n"
                 " :                  }\n"
                 "I'm skipping whatever remains of this command\n"
                 "The style file: cesky.bst\n"
                 "Database file #1: zdroje.bib\n"
                 "(There was 1 error message)\n")
    checks.equal("first: the chapter's citation defined", tool.undefined(), [])
    checks.true("first: the chapter's bibliography",
                "\\bibitem{capek}\n" in read(tool.out_path("thesis.bbl")))


def main(arguments):
    if len(arguments) != 2:
        sys.stderr.write("usage: build_tool_runs.py VARNOK WORK_DIR\n")
        return 2
    varnok = os.path.abspath(arguments[0])
    work = os.path.abspath(arguments[1])
    os.makedirs(work, exist_ok=True)
    checks = Checks()
    for scenario in [scenario_warnings_do_not_stop, scenario_database_changed,
                     scenario_output_folder, scenario_missing_style, scenario_quiet_switch,
                     scenario_quiet, scenario_first_runs, scenario_chapters_in_output_folder]:
        scenario(varnok, work, checks)
    if checks.failures:
        print("%d checks failed" % checks.failures)
        return 1
    print("every build went as the tool's rules say")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
