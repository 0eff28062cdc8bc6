// Molar mass of a formula of up to five elements, the fourth and fifth
// forming a group with a multiplier, with its step-by-step transcript.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace chemistry {

// Texts exactly as typed in the window's boxes.
struct FormulaSlots {
    std::array<std::string, 5> symbols;
    std::array<std::string, 5> counts;
    std::string multiplier;  // applies to slots 4 and 5 only
};

// Lines a calculation produces, in order.
using Transcript = std::vector<std::string>;

// What the calculation needs from its caller.
struct MolarMassOutput {
    std::function<void(const std::string& line)> appendLine;  // append to the transcript at once
    std::function<void(const std::string& text)> showNotice;  // show a notice, return when dismissed
    // Receives the total text after the last partial line; returns the text
    // the result box shows, from which the "on trouve M =" line is built.
    std::function<std::string(const std::string& total)> putTotal;
};

// Converts the six counts with ParseInteger (a refused text propagates as
// EConvertError before anything is delivered), then delivers one partial line
// per found slot, the total text, and the five closing lines. A failure
// inside a slot's work shows "attention erreur" and the calculation goes on.
// The partial masses and the total are written from their 15 figures
// (FromFifteenFigures), as every result is.
void CalculateMolarMass(const FormulaSlots& slots, const MolarMassOutput& output);

}  // namespace chemistry
