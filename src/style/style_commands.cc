#include "style/style_commands.h"

namespace varnok {

// The commands of the style language are not read yet: the style file is opened and closed, and the
// bibliography stays empty.
void process_style_file() {}

}  // namespace varnok
