// The check of the number p of significant figures chosen in a window: p is
// correct when it equals the smallest count of significant digits among the
// window's data as typed (the solution window's volume, concentration and
// molar mass).
//
//   CountSignificantDigits("249.6")   -> 4    CountSignificantDigits("0.010")  -> 2
//   CountSignificantDigits("100")     -> 3    CountSignificantDigits("2.50e3") -> 2
//   CountSignificantDigits("0.25e-2") -> 2    CountSignificantDigits("2.0e3")  -> 0
//   CountSignificantDigits("0,5")     -> 0    (only "." is a decimal point here)
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace chemistry {

// What the check needs of a window with data boxes: the texts it judges p
// against, p itself, the two message boxes, the window's reset and the
// emptying of the data boxes.
class SignificantFiguresWindow {
public:
    virtual ~SignificantFiguresWindow() = default;

    // The data the check reads, in the order verif checks them; the counts
    // are taken in the same order. Each text is read when it is needed, so a
    // reset by an earlier verif is seen by the later reads.
    virtual int DataCount() const = 0;
    virtual std::string DataText(int index) const = 0;  // 0 to DataCount() - 1

    // p, the value of the window's spin edit.
    virtual int SignificantFigures() const = 0;
    // Sets the spin edit's value; the window brings it into 1 to 10.
    virtual void SetSignificantFigures(int p) = 0;

    // Modal boxes with one "OK" button; each returns when dismissed.
    virtual void ShowMessage(const std::string& text) = 0;      // the plain message box
    virtual void ShowInformation(const std::string& text) = 0;  // caption "Information"

    // The window's reset: empties its boxes and rewrites the help memo.
    virtual void mazero() = 0;
    // Empties the data boxes, in the window's order.
    virtual void EmptyDataBoxes() = 0;
};

// verif's plain messages for an empty text and for a value not above zero;
// the dilution calculation refuses its data with the same texts.
extern const std::string kNotANumber;   // "il faut entrer des nombres positifs"
extern const std::string kNotPositive;  // "nombre négatif ou nul  non autorisé "
// verif's second message after a value not above zero, once the window is reset.
extern const std::string kStartAgain;  // " recommencez avec des valeurs positives"

// A refusal's message in the windows that name the datum at fault (the
// dilution, the bottle's label): the datum's symbol first, then the message,
// with French punctuation (a no-break space before ":"):
//   NamedRefusal("C1", kNotPositive) -> "C1\u00A0: nombre négatif ou nul  non autorisé "
std::string NamedRefusal(std::string_view datum, std::string_view message);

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
// good, runs verif on p and then on each datum in the window's order, counts
// the significant digits of the data as they stand then, and judges p against
// the smallest count k: correct; k = 0 (the long message, then the data boxes
// emptied); otherwise p is set to k and the message names k.
// EOverflow from counting a datum beyond the 64-bit range leaves it, with no
// verdict and no box emptied.
void CheckSignificantFigures(SignificantFiguresWindow& window);

}  // namespace chemistry
