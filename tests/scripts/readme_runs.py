#!/usr/bin/env python3
# The README's own examples, run as a reader would run them, so that what the README shows stays
# true.
#
#   readme_runs.py VARNOK SOURCE_DIR WORK_DIR
#
# The first run: the README marks its pieces with HTML comments, each before a fenced block:
#   <!-- test: file NAME -->     an input file the reader writes (NAME beside the document)
#   <!-- test: run -->           the commands, one a line: "pdflatex NAME" (run with the stand-in
#                                engine of tests/build_tool) or "varnok ..."
#   <!-- test: terminal -->      what the last varnok command prints
#   <!-- test: output NAME -->   a file the run leaves, as shown
# The program runs from an installed tree of its own (bin/varnok and share/varnok with the styles
# of styles/), so the styles are found as an installed program finds them.
#
# The build tools: every command line that the section "Build tools and editors" gives, in code
# spans or blocks, is run on the first run's document after the engine wrote its .aux (a document
# the section names, NAME.aux or build/NAME.aux, is that document): in a build
# tool's terms (%O the tool's options, --quiet as the README says, %S the .aux), in an editor's
# (%.aux, the tool list of an editor's settings with %DOCFILE% and %OUTDIR%, or whole settings
# whose first recipe must run LaTeX, the varnok tool and LaTeX twice), as a build tool's
# start-up file has it (a quoted command), as a shell step and as a makefile rule. Each must end
# with 0, print nothing when it is quiet (a clean run) and write the bibliography the first run
# shows;
# one for an 8-bit document (a character-set switch after --modern) runs on the document converted
# to ISO 8859-2 and gives that bibliography converted. A line that names varnok and options but
# is none of these fails the test, so that every command the section gives is run.
# Exit code 0 when everything holds, 1 otherwise.

import json
import os
import re
import shlex
import shutil
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ENGINE = os.path.join(os.path.dirname(HERE), "build_tool", "stand_in_latex.py")
MARK = re.compile(r"<!-- test: (file|run|terminal|output)(?: (\S+))? -->\n+```[a-z]*\n(.*?)```",
                  re.S)
CLEARED = ["BIBINPUT", "TEXINPUT", "BIBINPUTS", "BSTINPUTS", "VANTODRV", "TMP", "VMPAGES",
           "TEXMFCNF", "TEXMFHOME"]


class Failures:
    def __init__(self):
        self.count = 0

    def check(self, what, condition, detail=""):
        if not condition:
            self.count += 1
            print("FAIL %s%s" % (what, ("\n  " + detail) if detail else ""))


def section(readme, heading):
    start = readme.index("\n## " + heading + "\n")
    end = readme.find("\n## ", start + 1)
    return readme[start:end if end >= 0 else len(readme)]


def install_tree(varnok, source, work):
    """bin/varnok and share/varnok/*.bst, as cmake --install lays them out."""
    tree = os.path.join(work, "tree")
    shutil.rmtree(tree, ignore_errors=True)
    os.makedirs(os.path.join(tree, "bin"))
    os.makedirs(os.path.join(tree, "share", "varnok"))
    shutil.copy2(varnok, os.path.join(tree, "bin", "varnok"))
    styles = os.path.join(source, "styles")
    for name in os.listdir(styles):
        if name.endswith(".bst"):
            shutil.copy2(os.path.join(styles, name), os.path.join(tree, "share", "varnok", name))
    return tree


def environment(tree):
    env = {k: v for k, v in os.environ.items() if k not in CLEARED}
    env["PATH"] = os.path.join(tree, "bin") + os.pathsep + env.get("PATH", "")
    return env


def engine(folder, name, out_dir=None):
    arguments = [sys.executable, ENGINE] + (["-into=" + out_dir] if out_dir else []) + [name]
    return subprocess.run(arguments, cwd=folder, capture_output=True, text=True)


def first_run(readme, tree, work, failures):
    """Runs the first run; gives its files, its folder and the bibliography it shows."""
    pieces = MARK.findall(section(readme, "A first run"))
    failures.check("the first run marks its files, commands, terminal and output",
                   {kind for kind, _, _ in pieces} == {"file", "run", "terminal", "output"})
    folder = os.path.join(work, "first-run")
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    files = {}
    for kind, name, text in pieces:
        if kind == "file":
            files[name] = text
            with open(os.path.join(folder, name), "w", encoding="utf-8") as f:
                f.write(text)
    env = environment(tree)
    last_varnok = None
    for kind, name, text in pieces:
        if kind != "run":
            continue
        for line in text.splitlines():
            words = shlex.split(line)
            if words[0] in ("latex", "pdflatex", "lualatex", "xelatex"):
                result = engine(folder, words[1])
                failures.check("first run: %s" % line, result.returncode == 0, result.stderr)
            elif words[0] == "varnok":
                last_varnok = subprocess.run(words, cwd=folder, env=env, capture_output=True,
                                             stdin=subprocess.DEVNULL)
                failures.check("first run: %s ends with 0" % line, last_varnok.returncode == 0,
                               "it ended with %d" % last_varnok.returncode)
            else:
                failures.check("first run: a command the test knows: %s" % line, False)
    bibliography = None
    for kind, name, text in pieces:
        if kind == "terminal":
            failures.check("first run: the terminal as shown",
                           last_varnok is not None and last_varnok.stdout.decode() == text,
                           "shown %r\n  got   %r" % (text, last_varnok and last_varnok.stdout))
        elif kind == "output":
            path = os.path.join(folder, name)
            got = open(path, encoding="utf-8").read() if os.path.exists(path) else None
            failures.check("first run: %s as shown" % name, got == text,
                           "shown %r\n  got   %r" % (text, got))
            if name.endswith(".bbl"):
                bibliography = (name, text)
    return files, bibliography


def commands_of(text):
    """The code spans and code blocks of the text that name varnok and options."""
    blocks = re.findall(r"```[a-z]*\n(.*?)```", text, re.S)
    spans = re.findall(r"`([^`\n]+)`", re.sub(r"```[a-z]*\n.*?```", "", text, flags=re.S))
    found = []
    for piece in blocks + spans:
        piece = piece.strip("\n")
        if (re.match(r"'?varnok --?[a-z]", piece) or '"command": "varnok"' in piece
                or re.search(r"^\tvarnok --?[a-z]", piece, re.M)):
            found.append(piece)
    return found


def recipe_tool(settings, failures):
    """The varnok tool of an editor's settings that give whole tools and recipes: the first recipe
    (the one the editor builds with) must run a LaTeX tool, then varnok, then LaTeX twice, each a
    tool of the list, the LaTeX tool on the document; gives the varnok tool, or None."""
    tools = {tool["name"]: tool for tool in settings["latex-workshop.latex.tools"]}
    recipe = settings["latex-workshop.latex.recipes"][0]["tools"]
    commands = [tools[name]["command"] if name in tools else None for name in recipe]
    engines = ("latex", "pdflatex", "lualatex", "xelatex")
    failures.check("the recipe: LaTeX, varnok, LaTeX twice: %r" % recipe,
                   len(commands) == 4 and commands[0] in engines and commands[1] == "varnok" and
                   commands[2] == commands[0] and commands[3] == commands[0] and
                   "%DOC%" in tools[recipe[0]]["args"])
    varnok = [tool for tool in tools.values() if tool["command"] == "varnok"]
    failures.check("the settings give one varnok tool", len(varnok) == 1)
    return varnok[0] if len(varnok) == 1 else None


def build_tool_runs(readme, tree, work, files, bibliography, failures):
    name_of_bbl, shown_bbl = bibliography
    document = name_of_bbl[:-len(".bbl")]
    env = environment(tree)
    commands = commands_of(section(readme, "Build tools and editors"))
    failures.check("the build tools' section gives command lines", len(commands) > 0)
    for number, command in enumerate(commands):
        run_in = os.path.join(work, "tool-%d" % number)
        shutil.rmtree(run_in, ignore_errors=True)
        os.makedirs(run_in)
        out_dir = None
        eight_bit = False
        shell = None
        words = None
        quoted = re.fullmatch(r"'(varnok [^']*)'", command)
        if quoted:
            command = quoted.group(1)  # a build tool's start-up file holds the command quoted
        if command.startswith("{"):
            tool = json.loads(command)
            if "latex-workshop.latex.tools" in tool:
                tool = recipe_tool(tool, failures)
                if tool is None:
                    continue
            words = [tool["command"]] + tool["args"]
            if any("%OUTDIR%" in word for word in words):
                out_dir = "build"
            words = [word.replace("%OUTDIR%", "build").replace("%DOCFILE%", document)
                     for word in words]
        elif re.match(r"\S+\.bbl: ", command):
            shell = ["make", "-f", os.path.join(run_in, "Makefile")]
            with open(os.path.join(run_in, "Makefile"), "w", encoding="utf-8") as f:
                f.write(command.replace("clanek", document) + "\n")
        elif "||" in command or ";" in command:
            shell = ["sh", "-c", command.replace("clanek", document)]
        else:
            words = shlex.split(command)
            eight_bit = any(re.fullmatch(r"[/-][ckipo8]", word, re.I) for word in words)
            words = [{"%O": "--quiet", "%S": document + ".aux",
                      "%.aux": document + ".aux"}.get(word, word) for word in words]
            # A document named in the README's own words is the first run's document.
            for position, word in enumerate(words):
                named = re.fullmatch(r"(build/)?[a-z]+\.aux", word)
                if named:
                    out_dir = "build" if named.group(1) else None
                    words[position] = (named.group(1) or "") + document + ".aux"
            if any(word.startswith("%") for word in words):
                failures.check("a build command the test knows: %s" % command, False)
                continue
        encoding = "iso8859_2" if eight_bit else "utf-8"
        for file_name, text in files.items():
            with open(os.path.join(run_in, file_name), "w", encoding=encoding) as f:
                f.write(text)
        made = engine(run_in, document, out_dir)
        if eight_bit:
            aux = os.path.join(run_in, out_dir or "", document + ".aux")
            text = open(aux, encoding="utf-8").read()
            with open(aux, "w", encoding=encoding) as f:
                f.write(text)
        failures.check("%s: the engine" % command, made.returncode == 0, made.stderr)
        if shell is not None:
            result = subprocess.run(shell, cwd=run_in, env=env, capture_output=True,
                                    stdin=subprocess.DEVNULL)
        else:
            result = subprocess.run(words, cwd=run_in, env=env, capture_output=True,
                                    stdin=subprocess.DEVNULL)
        output = result.stdout.decode(encoding, "replace")
        if shell is not None and shell[0] == "make":
            output = "".join(line + "\n" for line in output.splitlines()
                             if not line.startswith("varnok ") and "make" not in line)
        failures.check("%s: ends with 0" % command, result.returncode == 0,
                       "it ended with %d: %s %s" % (result.returncode, output,
                                                    result.stderr.decode("utf-8", "replace")))
        if "--quiet" in command or "%O" in command:
            failures.check("%s: prints nothing" % command, output == "", repr(output))
        print("ran %s" % command.replace("\n", " / "))
        bbl = os.path.join(run_in, out_dir or "", document + ".bbl")
        got = open(bbl, encoding=encoding).read() if os.path.exists(bbl) else None
        failures.check("%s: the bibliography the first run shows" % command, got == shown_bbl,
                       "got %r" % got)


def main(arguments):
    if len(arguments) != 4:
        sys.stderr.write("usage: readme_runs.py VARNOK SOURCE_DIR WORK_DIR\n")
        return 2
    varnok, source, work = (os.path.abspath(a) for a in arguments[1:])
    os.makedirs(work, exist_ok=True)
    with open(os.path.join(source, "README.md"), encoding="utf-8") as f:
        readme = f.read()
    failures = Failures()
    tree = install_tree(varnok, source, work)
    files, bibliography = first_run(readme, tree, work, failures)
    if bibliography is not None:
        build_tool_runs(readme, tree, work, files, bibliography, failures)
    else:
        failures.check("the first run shows its bibliography", False)
    if failures.count:
        print("%d checks failed" % failures.count)
        return 1
    print("the README's first run and build commands give what it shows")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
