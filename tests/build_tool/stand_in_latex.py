#!/usr/bin/env python3
# A stand-in for the LaTeX engine, as much of it as the bibliography step meets: it reads
# NAME.tex and writes NAME.aux and NAME.log, the way LaTeX does.
#
#   stand_in_latex.py [-into=DIR] NAME[.tex]
#
# What it understands of the document (a "%" starts a comment):
#   \cite{a,b}, \cite[note]{a}  one line "\citation{a,b}" in the auxiliary file; a key that the
#                               previous run's auxiliary file did not define (no "\bibcite" for
#                               it) gives "LaTeX Warning: Citation `a' on page 1 undefined on
#                               input line N."
#   \nocite{a,b}                the same line, without the check ("*" too)
#   \bibliographystyle{s}       "\bibstyle{s}"
#   \bibliography{a,b}          "\bibdata{a,b}"; then the bibliography NAME.bbl is read back if it
#                               is there ("No file NAME.bbl." otherwise), and each "\bibitem{key}"
#                               or "\bibitem[label]{key}" in it writes "\bibcite{key}{label}" (the
#                               label of a plain \bibitem is its number), as the bibliography
#                               environment does
#   \include{chap}              "\@input{chap.aux}" here, and chap.tex read into its own chap.aux
#   \includeonly{a,b}           only these chapters are read: another \include keeps its
#                               "\@input" line, but its chap.aux is not written (nor removed)
# The auxiliary files start with "\relax" and the top-level one ends with "\gdef \@abspage@last{1}",
# lines the bibliography step must pass over. All outputs go to the output directory (default:
# the current one); NAME.tex and the included files are read from the current directory.
#
# At the end, as LaTeX: "LaTeX Warning: There were undefined references." when a citation was
# undefined, and "LaTeX Warning: Label(s) may have changed. Rerun to get cross-references right."
# when the "\bibcite" lines differ from the previous run's. Every message goes to the terminal
# and to NAME.log. Exit code 0, as in nonstop mode; 1 when NAME.tex cannot be read.

import os
import re
import sys

COMMAND = re.compile(
    r"\\(cite|nocite)(?:\[[^\]]*\])?\{([^}]*)\}|\\(bibliographystyle|bibliography|includeonly|include)\{([^}]*)\}")
BIBITEM = re.compile(r"\\bibitem(?:\[([^\]]*)\])?\{([^}]*)\}")
BIBCITE = re.compile(r"^\\bibcite\{([^}]*)\}\{([^}]*)\}$", re.M)


def without_comments(text):
    return re.sub(r"(?<!\\)%[^\n]*", "", text)


def read_text(path):
    with open(path, encoding="utf-8") as f:
        return f.read()


def old_bibcites(aux_path):
    """The \\bibcite lines of the previous run's auxiliary file, as a dict of key to label."""
    try:
        return dict(BIBCITE.findall(read_text(aux_path)))
    except FileNotFoundError:
        return {}


def bibitems(bbl_text):
    """The keys the bibliography defines, in its order, with their labels."""
    items = []
    for number, (label, key) in enumerate(BIBITEM.findall(bbl_text), start=1):
        items.append((key, label if label else str(number)))
    return items


class Run:
    def __init__(self, out_dir, job):
        self.out_dir = out_dir
        self.job = job
        self.messages = []
        self.defined = old_bibcites(os.path.join(out_dir, job + ".aux"))
        self.bibcites = {}
        self.undefined = False
        self.only = None  # the chapters of \includeonly, None for all

    def say(self, text):
        self.messages.append(text)

    def typeset(self, tex_path, aux_name):
        """Reads one file of the document and writes its auxiliary file."""
        text = without_comments(read_text(tex_path))
        lines = ["\\relax"]
        for match in COMMAND.finditer(text):
            line_number = text.count("\n", 0, match.start()) + 1
            cite, cite_keys, command, argument = match.groups()
            if cite:
                lines.append("\\citation{%s}" % cite_keys)
                if cite == "cite":
                    for key in cite_keys.split(","):
                        key = key.strip()
                        if key not in self.defined:
                            self.undefined = True
                            self.say("LaTeX Warning: Citation `%s' on page 1 undefined on input "
                                     "line %d." % (key, line_number))
            elif command == "bibliographystyle":
                lines.append("\\bibstyle{%s}" % argument)
            elif command == "bibliography":
                lines.append("\\bibdata{%s}" % argument)
                lines.extend(self.read_bibliography())
            elif command == "includeonly":
                self.only = [chapter.strip() for chapter in argument.split(",")]
            elif command == "include":
                lines.append("\\@input{%s.aux}" % argument)
                if self.only is None or argument in self.only:
                    self.typeset(argument + ".tex", argument + ".aux")
        if aux_name == self.job + ".aux":
            lines.append("\\gdef \\@abspage@last{1}")
        with open(os.path.join(self.out_dir, aux_name), "w", encoding="utf-8") as f:
            f.write("\n".join(lines) + "\n")

    def read_bibliography(self):
        bbl_path = os.path.join(self.out_dir, self.job + ".bbl")
        try:
            bbl_text = read_text(bbl_path)
        except FileNotFoundError:
            self.say("No file %s.bbl." % self.job)
            return []
        lines = []
        for key, label in bibitems(bbl_text):
            self.bibcites[key] = label
            lines.append("\\bibcite{%s}{%s}" % (key, label))
        return lines

    def finish(self):
        if self.undefined:
            self.say("LaTeX Warning: There were undefined references.")
        if self.bibcites != self.defined:
            self.say("LaTeX Warning: Label(s) may have changed. "
                     "Rerun to get cross-references right.")
        text = "".join(message + "\n" for message in self.messages)
        with open(os.path.join(self.out_dir, self.job + ".log"), "w", encoding="utf-8") as f:
            f.write("This is the stand-in engine.\n" + text)
        sys.stdout.write(text)


def main(arguments):
    out_dir = "."
    names = []
    position = 0
    while position < len(arguments):
        argument = arguments[position]
        if argument.startswith("-into="):
            out_dir = argument.split("=", 1)[1]
        else:
            names.append(argument)
        position += 1
    if len(names) != 1:
        sys.stderr.write("usage: stand_in_latex.py [-into=DIR] NAME[.tex]\n")
        return 2
    name = names[0][:-4] if names[0].endswith(".tex") else names[0]
    job = os.path.basename(name)
    try:
        open(name + ".tex", encoding="utf-8").close()
    except OSError:
        sys.stdout.write("! I can't find file `%s.tex'.\n" % name)
        return 1
    os.makedirs(out_dir, exist_ok=True)
    run = Run(out_dir, job)
    run.typeset(name + ".tex", job + ".aux")
    run.finish()
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
