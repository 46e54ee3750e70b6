#include "files/tex_search.h"
