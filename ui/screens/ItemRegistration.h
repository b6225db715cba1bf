#pragma once

namespace Ostrelvane::UI {

// Registers the equipment, compose, evolution and inventory screens' template types and installs
// the text's inline item sprites ("<sprite=0>" to "<sprite=5>": the category icons; "gold",
// "dna"). Harmless when repeated.
void RegisterItemComponents();

}  // namespace Ostrelvane::UI
