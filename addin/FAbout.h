#pragma once
// The add-in's About box: the product picture, the file description and
// legal notice of the add-in's version information, and the legal notice of
// its string table (entry 900). It never reports an error: a text that
// cannot be had stays empty and the box still opens.

class FAbout {
public:
    // Shows the box modally over the main window and returns when it is
    // closed (OK, Enter, the close box, or closed from outside).
    static void Display();
};
