// The check of the number p of significant figures chosen in the solution
// window: p is correct when it equals the smallest count of significant
// digits among the volume, the concentration and the molar mass as typed.
//
//   CountSignificantDigits("249.6")   -> 4    CountSignificantDigits("0.010")  -> 2
//   CountSignificantDigits("100")     -> 3    CountSignificantDigits("2.50e3") -> 2
//   CountSignificantDigits("0.25e-2") -> 2    CountSignificantDigits("2.0e3")  -> 0
//   CountSignificantDigits("0,5")     -> 0    (only "." is a decimal point here)
#pragma once

#include <cstdint>
#include <string>

namespace chemistry {

// What the check needs of the solution window.
class SignificantFiguresWindow {
public:
    virtual ~SignificantFiguresWindow() = default;

    // Current texts of the data boxes.
    virtual std::string VolumeText() const = 0;         // Edit21
    virtual std::string ConcentrationText() const = 0;  // Edit22
    virtual std::string MolarMassText() const = 0;      // Edit23

    // p, the value of SpinEdit3.
    virtual int SignificantFigures() const = 0;
    // Sets SpinEdit3's value; the window brings it into 1 to 10.
    virtual void SetSignificantFigures(int p) = 0;

    // Modal boxes with one "OK" button; each returns when dismissed.
    virtual void ShowMessage(const std::string& text) = 0;      // the plain message box
    virtual void ShowInformation(const std::string& text) = 0;  // caption "Information"

    // The window's reset: empties its seven boxes and rewrites the help memo.
    virtual void mazero() = 0;
    // Empties Edit21, Edit22 and Edit23, in this order.
    virtual void EmptyDataBoxes() = 0;
};

// verif's plain messages for an empty text and for a value not above zero;
// the dilution calculation refuses its data with the same texts.
extern const std::string kNotANumber;   // "il faut entrer des nombres positifs"
extern const std::string kNotPositive;  // "nombre négatif ou nul  non autorisé "

// Significant digits of a number as typed, 0 when the text cannot be counted.
// Reads with ScanInteger and ScanFloat ("." is the only decimal point); throws
// EOverflow for a value beyond the 64-bit range ("1e400").
std::int32_t CountSignificantDigits(const std::string& text);

// Checks that the text is a positive number, reading it with ParseFloat and
// the separator in force. Reports through the window and never fails:
//   empty text                  -> "il faut entrer des nombres positifs"
//   unreadable or too large     -> information box
//   zero or negative            -> message, mazero, message
void verif(const std::string& text, SignificantFiguresWindow& window);

// The "vérifier " button: makes "." the process-wide decimal separator for
// good, runs verif on p, the concentration, the volume and the molar mass,
// counts the significant digits of the volume, concentration and molar mass
// as they stand then, and judges p against the smallest count k: correct;
// k = 0 (the long message, then the three data boxes emptied); otherwise
// p is set to k and the message names k.
// EOverflow from counting a datum beyond the 64-bit range leaves it, with no
// verdict and no box emptied.
void CheckSignificantFigures(SignificantFiguresWindow& window);

}  // namespace chemistry
