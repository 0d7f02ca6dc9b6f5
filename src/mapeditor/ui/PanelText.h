#pragma once
// A control's text read as a number: the whole text (spaces around it
// allowed) must be one decimal integer or number, else nothing.

#include <optional>
#include <string>

namespace Client::MapEditor::UI {

std::optional<int> ReadInt(const std::string& text);
std::optional<float> ReadFloat(const std::string& text);
// A number as the editor's fields show it ("0.25", "1", "-0.5").
std::string FloatText(float value);

}  // namespace Client::MapEditor::UI
