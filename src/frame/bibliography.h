// The bibliography file NAME.bbl. In a designed run it is opened for writing with the log, which
// empties an earlier one at once, and it holds whatever was written when the run stops. Under any
// long option the last good bibliography stays: the new one is written into a file of its own
// beside NAME.bbl and takes its place with one rename once the style has run to its end; a run
// that stops before (no style file, a fatal error, an exceeded capacity, an error of the
// entry-string store, an interrupt) leaves the earlier NAME.bbl as it was, or none where there was
// none, removes the new file, and ends its log with a line that says so.
#pragma once

namespace varnok {

struct TextFile;

// Opens the frame's bibliography file under the name now in the file-name buffer, in its designed
// form or, under a long option, as the replacement of that file; false when it cannot be opened.
// Under a long option a NAME.bbl that leads to the auxiliary file or to the log (through a link)
// cannot be opened either.
bool open_bibliography(const TextFile& aux_file, const TextFile& log_file);

// Closes the bibliography; complete tells whether the style ran to its end. A bibliography that
// did not reach the disk whole is an error of the run. Under a long option a complete one is put in
// place, any other removed.
void close_bibliography(bool complete);

// Before the log closes at the end of every run: a bibliography not put in place is removed, and
// the log's last line says that NAME.bbl was not replaced. Nothing in a designed run.
void settle_bibliography();

}  // namespace varnok
