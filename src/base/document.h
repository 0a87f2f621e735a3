#pragma once

namespace zephlin {

// A console file the user edits (the options, the map cycle, the bindings), as the window
// composes them: pages show a document and forward edits to it, and the window saves them all in
// the order the game needs and asks them whether anything is unsaved, without any page.
class Document {
  public:
    virtual ~Document() = default;

    // Whether the user changed something since the last load or save that a save would write.
    virtual bool hasUnsavedChanges() const = 0;
    // Writes what the user changed. False after a failure that has been reported; the file is
    // then as it was.
    virtual bool save() = 0;
};

}  // namespace zephlin
