#pragma once

#include <string>

/// The "BINARY" resources that hold an editor's enciphered UI description.
struct UIResourceSet {
    int firstResourceId = -1; ///< From here to the last, each is read once at set-up, for its definitions.
    int mainResourceId = -1;  ///< The one that the editor is built from.
    int lastResourceId = -1;
    std::string fileName;
};

/// What a load applies once the description is read.
enum LoadFlags : int {
    kLoadBitmaps = 1,
    kLoadControls = 2,
    kLoadParameters = 4,
    kLoadParameterValues = 8, ///< Without it, the store keeps its values.
};
