#pragma once
// The KeyPress event of a control: each character typed into it reaches the
// handler first as its Windows-1252 code (KeyAscii: backspace 8, Ctrl+V 22,
// "0" 48). Setting KeyAscii to 0 discards the character; any other value
// lets it through as typed. Keys that type nothing (arrows, Delete) and the
// keys the window itself answers (Tab, Enter, Escape) never reach it.

#include <cstdint>
#include <functional>

class QWidget;

namespace forms {

using KeyPressHandler = std::function<void(std::int16_t& KeyAscii)>;

// Calls `handler` for the characters typed into `control` for as long as
// the control lives.
void OnKeyPress(QWidget* control, KeyPressHandler handler);

} // namespace forms
