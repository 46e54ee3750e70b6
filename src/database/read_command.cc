#include "database/read_command.h"

#include "database/database_messages.h"
#include "frame/messages.h"
#include "frame/run.h"
#include "style/style_commands.h"

namespace varnok {

void do_read_command() {
  StyleState& style = g_run->style;
  if (style.read_seen) {
    print_both(MSG_ANOTHER_READ);
    recover_from_style_error();
    return;
  }
  style.read_seen = true;
  if (!style.entry_seen) {
    print_both(MSG_READ_BEFORE_ENTRY);
    recover_from_style_error();
    return;
  }
  // The database files are not read yet, so no cited key finds an entry.
  g_run->cites.cite_count = 0;
}

}  // namespace varnok
