#include "core/form_commands.h"

namespace orvane {

// Stubs until the forms are in.
void OpenTwoWayForm(Program&) {}
void OpenThreeWayForm(Program&) {}
void OpenDriverForm(Program&, int) {}
void OpenGeometryForm(Program&) {}

}  // namespace orvane
