"""A model of the bibliography's line breaking, shared by the scripts that compute expected
bibliographies independently of the program."""


class OutputBuffer:
    """The bibliography's line buffer: lines of at most 79 characters, broken at the rightmost
    blank or tab at positions 79 down to 3, else after 78 characters with a "%"; a broken line
    goes on with two blanks. Trailing white space never reaches the file. Under whole words a
    line without such a blank runs on to the next blank instead, or to the end of the line."""

    def __init__(self, whole_words=False):
        self.buf = ""
        self.lines = []
        self.whole_words = whole_words

    def write(self, text):
        self.buf += text
        while len(self.buf) > 79:
            p = next((i for i in range(79, 2, -1) if self.buf[i] in " \t"), None)
            if p is None and self.whole_words:
                p = next((i for i in range(80, len(self.buf)) if self.buf[i] in " \t"), None)
                if p is None:
                    return  # the word waits for a blank or the end of the line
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
