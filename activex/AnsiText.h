// Text in the thread's ANSI code page, the form in which the control keeps its module width.
#pragma once

#include <string>

namespace orrinet {

// The text up to its first NUL; a null text is empty. A character the code page lacks becomes
// its default character.
std::string ToThreadAnsi(const wchar_t* text);
std::wstring FromThreadAnsi(const std::string& text);

} // namespace orrinet
