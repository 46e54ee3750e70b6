"""A model of the bibliography's line breaking, shared by the scripts that compute expected
bibliographies independently of the program."""


class OutputBuffer:
    """The bibliography's line buffer: lines of at most 79 characters, broken at the rightmost
    blank or tab at positions 79 down to 3, else after 78 characters with a "%"; a broken line
    goes on with two blanks. Trailing white space never reaches the file."""

    def __init__(self):
        self.buf = ""
        self.lines = []

    def write(self, text):
        self.buf += text
        while len(self.buf) > 79:
            p = next((i for i in range(79, 2, -1) if self.buf[i] in " \t"), None)
            if p is not None:
                rest = self.buf[p + 1:]
                self.buf = self.buf[:p]
                self.newline()
                self.buf = "  " + rest
            else:
                rest = self.buf[78:]
                self.buf = self.buf[:78] + "%"
                self.newline()
                self.buf = rest

    def newline(self):
        if self.buf == "":
            self.lines.append("\n")
            return
        line = self.buf.rstrip(" \t")
        if line:
            self.lines.append(line + "\n")
        self.buf = ""

    def text(self):
        return "".join(self.lines)
