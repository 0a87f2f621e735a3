#pragma once

#include <string>

namespace zephlin {

// The help document with its contents line filled in from its own sections, so that the line
// cannot drift from them: the paragraph marked class="contents" keeps its label and gets a link to
// every section (an <a name> anchor directly before an <h2>), in the document's order. A document
// without that paragraph is returned as it is.
std::string withHelpContents(const std::string& html);

}  // namespace zephlin
