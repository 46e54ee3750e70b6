// The "read" command of the style language: every database file is read, entries are matched to
// the cited keys, cross references resolved and the entry variables set up.
#pragma once

namespace varnok {

struct ReadState {
  bool read_started = false;    // the reading of database files has begun
  bool read_completed = false;  // and has ended
};

}  // namespace varnok
