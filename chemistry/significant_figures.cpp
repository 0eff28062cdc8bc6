#include "chemistry/significant_figures.h"

#include <algorithm>
#include <string_view>

#include "chemistry/errors.h"
#include "chemistry/number_text.h"

namespace chemistry {

const std::string kNotANumber = "il faut entrer des nombres positifs";
const std::string kNotPositive = "nombre négatif ou nul  non autorisé ";
const std::string kStartAgain = " recommencez avec des valeurs positives";

std::string NamedRefusal(std::string_view datum, std::string_view message) {
    std::string text(datum);
    text += "\u00A0: ";
    text += message;
    return text;
}

namespace {

const std::string kUnreadable = "erreur  de dépassement de capacité;vous n avez pas entré un nombre positif;";
const std::string kCorrect =
    " le  Nombre de chiffres significatifs choisi est   CORRECT. VALIDEZ les  données.";
const std::string kCannotCount =
    " erreur1. vous avez peut-être  entré des lettres ou oublié d'entrer une donnée" + std::string(41, ' ') +
    "[ou] erreur2. vous avez choisi le mauvais séparateur décimal" + std::string(13, ' ') +
    "RECOMMENCEZ  en utilisant comme séparateur décimal le point du pavé numérique";
const std::string kIncorrect = "le  Nombre de chiffres significatifs choisi est  INCORRECT. c' est  : ";

bool IsBlank(char ch) {
    return static_cast<unsigned char>(ch) <= 32;
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

std::int32_t DecimalLength(std::int32_t value) {
    return static_cast<std::int32_t>(FormatInteger(value).size());
}

// Digits of the value ScanInteger gives for the text, read whole or not: a
// run of digits without its leading zeros, at least one digit.
std::int32_t ScannedDigits(std::string_view text) {
    return DecimalLength(ScanInteger(text).value);
}

// 1-based position of the first ".", 0 when there is none; text.substr() of it
// is what follows the point, or the whole text.
std::size_t PointPosition(std::string_view text) {
    const std::size_t found = text.find('.');
    return found == std::string_view::npos ? 0 : found + 1;
}

std::int32_t CountMantissaDigits(std::string_view mantissa) {
    const IntegerScan asInteger = ScanInteger(mantissa);
    const FloatScan asFloat = ScanFloat(mantissa);
    const double value = StoreDouble(asFloat.value);
    if (asInteger.errorPosition == 0) {
        return DecimalLength(asInteger.value);
    }
    if (asFloat.errorPosition != 0) {
        return 0;
    }
    // Only the length of the shortest form counts, and the separator is one
    // character whichever is in force.
    const auto shortestLength = static_cast<std::int64_t>(FormatShortest(value, ".").size());
    if (value < 1) {
        // The digits after the point, no more than the shortest form keeps.
        const std::size_t point = PointPosition(mantissa);
        const std::int64_t kept = shortestLength - static_cast<std::int64_t>(point);
        const std::string_view fraction = mantissa.substr(point);
        return ScannedDigits(fraction.substr(0, static_cast<std::size_t>(std::max<std::int64_t>(kept, 0))));
    }
    // The shortest form drops the trailing zeros of the mantissa and the
    // point of a whole number ("2.0" -> "2": 0).
    return static_cast<std::int32_t>(shortestLength - 1);
}

}  // namespace

std::int32_t CountSignificantDigits(const std::string& text) {
    const std::string_view t = Trimmed(text);

    // The exponent mark: the first "E", else the first "e".
    std::size_t exponentMark = t.find('E');
    if (exponentMark == std::string_view::npos) {
        exponentMark = t.find('e');
    }

    const IntegerScan asInteger = ScanInteger(t);
    const FloatScan asFloat = ScanFloat(t);
    const double value = StoreDouble(asFloat.value);  // EOverflow beyond the 64-bit range

    if (asInteger.errorPosition == 0) {
        // Leading "+" and zeros do not count, a "-" does, trailing zeros do.
        return DecimalLength(asInteger.value);
    }
    if (asFloat.errorPosition != 0) {
        return 0;
    }
    if (exponentMark == std::string_view::npos) {
        if (value < 1) {
            // Leading zeros after the point do not count; without a point this
            // is a negative whole number too large for 32 bits.
            return ScannedDigits(t.substr(PointPosition(t)));
        }
        return static_cast<std::int32_t>(t.size()) - 1;
    }
    return CountMantissaDigits(t.substr(0, exponentMark));
}

void verif(const std::string& text, SignificantFiguresWindow& window) {
    if (text.empty()) {
        window.ShowMessage(kNotANumber);
        return;
    }
    double x = 0;
    try {
        x = StoreDouble(ParseFloat(text));
    } catch (const EConvertError&) {
        window.ShowInformation(kUnreadable);
        return;
    } catch (const EOverflow&) {
        window.ShowInformation(kUnreadable);
        return;
    }
    if (x <= 0) {
        window.ShowMessage(kNotPositive);
        window.mazero();
        window.ShowMessage(kStartAgain);
    }
}

void CheckSignificantFigures(SignificantFiguresWindow& window) {
    SetDecimalSeparator(".");

    // Each check reads its box at that moment: a reset by an earlier one
    // leaves the boxes empty.
    verif(FormatInteger(window.SignificantFigures()), window);
    for (int i = 0; i < window.DataCount(); ++i) {
        verif(window.DataText(i), window);
    }

    // Every count is taken before anything is shown, and the only failure,
    // a datum beyond the 64-bit range, stops the check at that datum with the
    // same EOverflow whichever it is: the order of the counts shows nowhere.
    std::int32_t k = 0;
    for (int i = 0; i < window.DataCount(); ++i) {
        const std::int32_t digits = CountSignificantDigits(window.DataText(i));
        k = i == 0 ? digits : std::min(k, digits);
    }

    if (k == window.SignificantFigures()) {
        window.ShowMessage(kCorrect);
    } else if (k == 0) {
        window.ShowMessage(kCannotCount);
        window.EmptyDataBoxes();
    } else {
        window.ShowMessage(kIncorrect + FormatInteger(k));
        window.SetSignificantFigures(k);
    }
}

}  // namespace chemistry
