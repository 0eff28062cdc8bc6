#include "chemistry/calibration.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <optional>
#include <string_view>

#include "chemistry/errors.h"
#include "chemistry/extended.h"
#include "chemistry/number_text.h"

namespace chemistry {
namespace {

const std::string kRule(55, '_');

// French punctuation of the messages: a no-break space before ":" and ";"
// and inside « ».
constexpr std::string_view kColon = "\u00A0:";
constexpr std::string_view kSemicolon = "\u00A0;";

// 2^-50: the share of the terms' sizes below which a sum is rounding alone.
const Extended kNegligibleShare = Extended(1.0 / 1125899906842624.0);

// The figures of the sums and means of the transcript.
constexpr int kSumFigures = 15;

std::string Quoted(const std::string& text) {
    return "«\u00A0" + QuotedPart(text) + "\u00A0»";
}

// The effective p, as the formatting limits it, and the guard figures.
int EffectiveFigures(int p) {
    return std::clamp(p, 1, 18);
}
int GuardFigures(int p) {
    return std::min(EffectiveFigures(p) + 2, 18);
}

// Sub-multiples of mol/L and g/L: how many of the unit make the base unit.
struct UnitInfo {
    std::string_view text;
    std::string_view inverse;  // "L/mmol"
    std::string_view base;     // "mol/L", empty for a base unit
    std::string_view baseInverse;
    int perBase;  // 1000 for mmol/L
};

UnitInfo Info(CalibrationUnit unit) {
    switch (unit) {
        case CalibrationUnit::MolPerLitre:
            return {"mol/L", "L/mol", "", "", 1};
        case CalibrationUnit::MillimolPerLitre:
            return {"mmol/L", "L/mmol", "mol/L", "L/mol", 1000};
        case CalibrationUnit::MicromolPerLitre:
            return {"µmol/L", "L/µmol", "mol/L", "L/mol", 1000000};
        case CalibrationUnit::GramPerLitre:
            return {"g/L", "L/g", "", "", 1};
        case CalibrationUnit::MilligramPerLitre:
            return {"mg/L", "L/mg", "g/L", "L/g", 1000};
    }
    return {"mol/L", "L/mol", "", "", 1};
}

// The unit of a slope: the measure's unit per concentration unit.
std::string SlopeUnit(const std::string& measureUnit, std::string_view concentrationUnit,
                      std::string_view inverse) {
    if (measureUnit.empty()) {
        return std::string(inverse);
    }
    return "(" + measureUnit + ")/(" + std::string(concentrationUnit) + ")";
}

// A datum as typed (ReadTypedQuantity: "," or "."); nullopt when it is
// refused. Beyond the 64-bit range throws EOverflow.
std::optional<double> Read(const std::string& text) {
    try {
        return ReadTypedQuantity(text);
    } catch (const EConvertError&) {
        return std::nullopt;
    }
}

// A sum (or a mean) of the transcript to `figures` figures: from its value
// rounded to a double when it lies in the double's normal range, otherwise
// from the extended value itself, which the double would not hold (Σ C² of
// 1E160 and 2E160 is 5E320, of 1E-200 and 2E-200 5E-400).
std::string SumText(Extended sum, int figures) {
    const Extended size = sum.Abs();
    if (size.IsZero() || (size >= Extended(DBL_MIN) && size <= Extended(DBL_MAX))) {
        return FormatGeneral(StoreDouble(sum), figures, 2);
    }
    return FormatGeneral(sum, figures, DecimalSeparator());
}

// A difference within the rounding of its terms: `size` is the sum of their sizes.
bool Negligible(Extended difference, Extended size) {
    return difference.Abs() <= size * kNegligibleShare;
}

// Zero at the decimal place of the last of `figures` figures of `scale`
// ("0.00" for 3 figures of 5.0), "0" when that place is not 1 to 18 decimals.
std::string ZeroText(double scale, int figures, const std::string& separator) {
    const DecimalForm form = ToDecimalForm(scale, figures, kUnlimitedDecimals);
    const int decimals = figures - form.exponent;
    if (form.digits.empty() || decimals <= 0 || decimals > 18) {
        return "0";
    }
    return "0" + separator + std::string(static_cast<std::size_t>(decimals), '0');
}

// A text written by the core, read as the value it shows; a text that rounds
// past the top of the double range shows a value beyond every double.
double ShownValue(const std::string& text, const std::string& separator) {
    const Extended shown = ParseFloat(text, separator);
    if (shown.Abs() > Extended(DBL_MAX)) {
        return shown.SignBit() ? -HUGE_VAL : HUGE_VAL;
    }
    return StoreDouble(shown);
}

CalibrationResult Refused(CalibrationRefusalReason reason, int standard = 0, std::string text = {}) {
    CalibrationResult result;
    result.refusal = {reason, standard, std::move(text)};
    return result;
}

// The intercept to the resolution of the measures (see the header).
std::string InterceptText(double b, double largestMeasure, int guard) {
    const DecimalForm form = ToDecimalForm(largestMeasure, guard, kUnlimitedDecimals);
    const int decimals = guard - form.exponent;
    if (decimals >= 0 && decimals <= 18) {
        return FormatFixed(b, 18, decimals);
    }
    return FormatGeneral(b, guard, 2);
}

// "A = 0.1502 x C", "A = 0.14991 x C + 0.00105", "A = 0.14991 x C - 0.00105".
std::string Equation(const std::string& name, const std::string& slope, const std::string* intercept) {
    std::string equation = name + " = " + slope + " x C";
    if (intercept != nullptr) {
        if (intercept->starts_with("-")) {
            equation += " - " + intercept->substr(1);
        } else {
            equation += " + " + *intercept;
        }
    }
    return equation;
}

}  // namespace

std::string CalibrationUnitText(CalibrationUnit unit) {
    return std::string(Info(unit).text);
}

std::string CalibrationMeasureName(const CalibrationData& data) {
    switch (data.measure) {
        case CalibrationMeasure::Absorbance:
            return "A";
        case CalibrationMeasure::Conductivity:
            return "σ";
        case CalibrationMeasure::Other:
            break;
    }
    return data.measureName;
}

std::string CalibrationMeasureUnit(const CalibrationData& data) {
    switch (data.measure) {
        case CalibrationMeasure::Absorbance:
            return "";
        case CalibrationMeasure::Conductivity:
            return "mS/cm";
        case CalibrationMeasure::Other:
            break;
    }
    return data.measureUnit;
}

CalibrationResult ComputeCalibration(const CalibrationData& data, int p) {
    // ---- The data, row by row, then the unknown ----
    std::vector<CalibrationPoint> points;
    for (std::size_t i = 0; i < data.standards.size(); ++i) {
        const CalibrationStandard& row = data.standards[i];
        const int number = static_cast<int>(i) + 1;
        if (row.concentration.empty() && row.measure.empty()) {
            continue;
        }
        if (row.concentration.empty()) {
            return Refused(CalibrationRefusalReason::MissingConcentration, number);
        }
        const std::optional<double> C = Read(row.concentration);
        if (!C) {
            return Refused(CalibrationRefusalReason::UnreadableConcentration, number, row.concentration);
        }
        if (*C < 0) {
            return Refused(CalibrationRefusalReason::NegativeConcentration, number);
        }
        if (row.measure.empty()) {
            return Refused(CalibrationRefusalReason::MissingMeasure, number);
        }
        const std::optional<double> y = Read(row.measure);
        if (!y) {
            return Refused(CalibrationRefusalReason::UnreadableMeasure, number, row.measure);
        }
        points.push_back({number, *C, *y});
    }
    if (data.unknownMeasure.empty()) {
        return Refused(CalibrationRefusalReason::MissingUnknown);
    }
    const std::optional<double> unknown = Read(data.unknownMeasure);
    if (!unknown) {
        return Refused(CalibrationRefusalReason::UnreadableUnknown, 0, data.unknownMeasure);
    }
    const auto nonZero = std::count_if(points.begin(), points.end(),
                                       [](const CalibrationPoint& q) { return q.concentration != 0; });
    if (nonZero < 2) {
        return Refused(CalibrationRefusalReason::TooFewPoints);
    }
    if (std::all_of(points.begin(), points.end(), [&](const CalibrationPoint& q) {
            return q.concentration == points.front().concentration;
        })) {
        return Refused(CalibrationRefusalReason::SameConcentrations);
    }

    // ---- The line, in extended precision ----
    const bool affine = data.line == CalibrationLine::Affine;
    const int n = static_cast<int>(points.size());
    Extended sumC = 0;
    Extended sumY = 0;
    for (const CalibrationPoint& q : points) {
        sumC += q.concentration;
        sumY += q.measure;
    }
    const Extended meanC = sumC / n;
    const Extended meanY = sumY / n;
    Extended sxy = 0;     // through the origin Σ C y, affine Σ (C - C̄)(y - ȳ)
    Extended sxx = 0;     // through the origin Σ C², affine Σ (C - C̄)²
    Extended sxyAbs = 0;  // the same sum of the terms' sizes
    for (const CalibrationPoint& q : points) {
        const Extended dc = affine ? Extended(q.concentration) - meanC : Extended(q.concentration);
        const Extended term = dc * (affine ? Extended(q.measure) - meanY : Extended(q.measure));
        sxy += term;
        sxyAbs += term.Abs();
        sxx += dc * dc;
    }
    // A slope within the rounding of its own terms is no slope: the measures
    // do not depend on the concentration (3 x 0.1 - 0.3 is not 0 in binary).
    if (sxy.Abs() <= sxyAbs * kNegligibleShare) {
        return Refused(CalibrationRefusalReason::HorizontalLine);
    }
    const Extended slopeE = sxy / sxx;
    const Extended interceptE = affine ? meanY - slopeE * meanC : Extended(0);
    // The sizes of the terms of b = ȳ - a C̄, which its rounding is relative to.
    const Extended interceptSize = affine ? meanY.Abs() + (slopeE * meanC).Abs() : Extended(0);
    Extended ssRes = 0;
    Extended ssTot = 0;
    Extended sumYY = 0;  // Σ y², for R² about zero
    for (const CalibrationPoint& q : points) {
        const Extended y(q.measure);
        const Extended kC = slopeE * q.concentration;
        Extended residual = y - (kC + interceptE);
        if (Negligible(residual, y.Abs() + kC.Abs() + interceptSize)) {
            residual = 0;  // a point on the line, but for the rounding of the data read in binary
        }
        const Extended deviation = y - meanY;
        ssRes += residual * residual;
        ssTot += deviation * deviation;
        sumYY += y * y;
    }
    const Extended numerator = Extended(*unknown) - interceptE;
    const bool zeroConcentration = Negligible(numerator, Extended(*unknown).Abs() + interceptSize);

    CalibrationResult r;
    r.line = data.line;
    r.points = points;
    r.unknownMeasure = *unknown;
    r.slope = StoreDouble(slopeE);
    if (r.slope == 0) {
        return Refused(CalibrationRefusalReason::HorizontalLine);  // below the 64-bit range
    }
    r.intercept = Negligible(interceptE, interceptSize) ? 0 : StoreDouble(interceptE);
    r.r2Defined = !ssTot.IsZero();
    r.r2 = r.r2Defined ? StoreDouble(Extended(1) - ssRes / ssTot) : 0;
    if (!affine) {
        r.r2AboutZero = StoreDouble(Extended(1) - ssRes / sumYY);
    }
    r.unknownConcentration = zeroConcentration ? 0 : StoreDouble(numerator / slopeE);
    const UnitInfo unit = Info(data.unit);
    const bool hasBase = !unit.base.empty();
    const double slopeBase = hasBase ? StoreDouble(slopeE * unit.perBase) : 0;

    // ---- The texts ----
    const std::string separator = DecimalSeparator();
    const int figures = EffectiveFigures(p);
    const int guard = GuardFigures(p);
    const std::string name = CalibrationMeasureName(data);
    const std::string measureUnit = CalibrationMeasureUnit(data);
    const std::string cUnit(unit.text);
    auto withUnit = [&](const std::string& measure) {
        return measureUnit.empty() ? measure : measure + " " + measureUnit;
    };
    r.concentrationUnit = cUnit;
    r.slopeText = FormatGeneral(FromFifteenFigures(r.slope, guard), guard, 2);
    r.slopeUnit = SlopeUnit(measureUnit, unit.text, unit.inverse);
    r.slopeFigures = FormatDecimalFigures(FromFifteenFigures(r.slope, figures), figures);
    if (hasBase) {
        r.slopeBaseText = FormatGeneral(FromFifteenFigures(slopeBase, guard), guard, 2);
        r.slopeBaseUnit = SlopeUnit(measureUnit, unit.base, unit.baseInverse);
        r.slopeBaseFigures = FormatDecimalFigures(FromFifteenFigures(slopeBase, figures), figures);
    }
    double largestMeasure = 0;
    for (const CalibrationPoint& q : points) {
        largestMeasure = std::max(largestMeasure, std::fabs(q.measure));
    }
    if (affine) {
        r.interceptText = InterceptText(FromFifteenFigures(r.intercept, guard), largestMeasure, guard);
    }
    r.r2Text = r.r2Defined ? FormatFixed(FromFifteenFigures(r.r2, guard), 18, guard) : "non défini";
    if (!affine) {
        r.r2AboutZeroText = FormatFixed(FromFifteenFigures(r.r2AboutZero, guard), 18, guard);
    }
    r.equation = Equation(name, r.slopeText, affine ? &r.interceptText : nullptr);
    double lowest = points.front().concentration;
    double highest = points.front().concentration;
    const CalibrationPoint* lowestPoint = &points.front();
    const CalibrationPoint* highestPoint = &points.front();
    for (const CalibrationPoint& q : points) {
        if (q.concentration < lowest) {
            lowest = q.concentration;
            lowestPoint = &q;
        }
        if (q.concentration > highest) {
            highest = q.concentration;
            highestPoint = &q;
        }
    }
    r.unknownConcentrationText =
        zeroConcentration
            ? ZeroText(highest, figures, separator)
            : FormatDecimalFigures(FromFifteenFigures(r.unknownConcentration, figures), figures);

    // ---- The cautions, on the values as written ----
    const double shownC = ShownValue(r.unknownConcentrationText, separator);
    const std::string& lowestText =
        data.standards[static_cast<std::size_t>(lowestPoint->row - 1)].concentration;
    const std::string& highestText =
        data.standards[static_cast<std::size_t>(highestPoint->row - 1)].concentration;
    const std::string attention = "attention" + std::string(kColon) + " ";
    for (const CalibrationPoint& q : points) {
        if (q.measure < 0) {
            r.cautions.push_back(
                {CalibrationCautionKind::NegativeMeasure, q.row,
                 attention + "la mesure de la solution étalon " + FormatInteger(q.row) + " est négative (" +
                     name + " = " + withUnit(data.standards[static_cast<std::size_t>(q.row - 1)].measure) +
                     ")" + std::string(kColon) + " vérifiez le réglage du zéro (le blanc) et la mesure."});
        }
    }
    if (*unknown < 0) {
        r.cautions.push_back({CalibrationCautionKind::NegativeMeasure, 0,
                              attention + "la mesure de l'échantillon est négative (" + name + " = " +
                                  withUnit(data.unknownMeasure) + ")" + std::string(kColon) +
                                  " vérifiez le réglage du zéro (le blanc) et la mesure."});
    }
    if (shownC < lowest || shownC > highest) {
        r.cautions.push_back(
            {CalibrationCautionKind::Extrapolation, 0,
             attention + "C = " + r.unknownConcentrationText + " " + cUnit +
                 " est en dehors de la gamme des solutions étalons (de " + lowestText + " à " + highestText +
                 " " + cUnit + ")" + std::string(kColon) +
                 " c'est une extrapolation, la loi n'a pas été vérifiée à cette concentration. " +
                 (shownC > highest ? "Diluez l'échantillon, ou complétez la gamme."
                                   : "Complétez la gamme par des solutions moins concentrées.")});
    }
    if (!r.r2Defined || ShownValue(r.r2Text, separator) < kAlignedR2) {
        const std::string why = r.r2Defined
                                    ? "R² = " + r.r2Text + " est inférieur à " + FormatShortest(kAlignedR2)
                                    : "toutes les mesures sont égales, R² n'est pas défini";
        r.cautions.push_back({CalibrationCautionKind::NotAligned, 0,
                              attention + why + std::string(kSemicolon) + " les points ne sont pas alignés" +
                                  std::string(kColon) + " vérifiez les mesures."});
    }

    // ---- The transcript ----
    auto& t = r.transcript;
    t.push_back("voici le détail des calculs effectués par l'ordinateur");
    t.push_back(kRule);
    switch (data.measure) {
        case CalibrationMeasure::Absorbance:
            t.push_back(
                "loi de Beer-Lambert : l'absorbance est proportionnelle à la concentration, A = k x C");
            break;
        case CalibrationMeasure::Conductivity:
            t.push_back(
                "loi de Kohlrausch : aux faibles concentrations, la conductivité est proportionnelle à la "
                "concentration, σ = k x C");
            break;
        case CalibrationMeasure::Other:
            t.push_back("la mesure est supposée proportionnelle à la concentration : " + name + " = k x C");
            break;
    }
    if (affine) {
        t.push_back("vous avez choisi une droite affine, qui ne passe pas forcément par l'origine : " + name +
                    " = a x C + b");
    }
    t.push_back("vous avez entré " + FormatInteger(n) + " solutions étalons:");
    for (const CalibrationPoint& q : points) {
        const CalibrationStandard& row = data.standards[static_cast<std::size_t>(q.row - 1)];
        t.push_back("solution " + FormatInteger(q.row) + " : C = " + row.concentration + " " + cUnit + " ; " +
                    name + " = " + withUnit(row.measure));
    }
    t.push_back("et la mesure de l'échantillon : " + name + " = " + withUnit(data.unknownMeasure));
    t.push_back(kRule);
    const std::string slopeWithUnits = r.slopeText + " " + r.slopeUnit +
                                       (hasBase ? " (" + r.slopeBaseText + " " + r.slopeBaseUnit + ")" : "");
    if (affine) {
        t.push_back(
            "la droite la plus proche des points (méthode des moindres carrés) a pour coefficient directeur "
            "a et "
            "pour ordonnée à l'origine b:");
        t.push_back("moyennes : C moyen = " + SumText(meanC, kSumFigures) + " " + cUnit + " ; " + name +
                    " moyen = " + withUnit(SumText(meanY, kSumFigures)));
        t.push_back("a = Σ (C - C moyen) x (" + name + " - " + name + " moyen) / Σ (C - C moyen)² = " +
                    SumText(sxy, kSumFigures) + " / " + SumText(sxx, kSumFigures) + " = " + slopeWithUnits);
        t.push_back("b = " + name + " moyen - a x C moyen = " + withUnit(r.interceptText));
    } else {
        t.push_back(
            "la droite passant par l'origine la plus proche des points (méthode des moindres carrés) a pour "
            "coefficient directeur:");
        t.push_back("k = Σ C x " + name + " / Σ C²");
        std::string products;
        std::string squares;
        for (const CalibrationPoint& q : points) {
            const CalibrationStandard& row = data.standards[static_cast<std::size_t>(q.row - 1)];
            products += (products.empty() ? "" : " + ") + row.concentration + " x " + row.measure;
            squares += (squares.empty() ? "" : " + ") + row.concentration + "²";
        }
        t.push_back("Σ C x " + name + " = " + products + " = " + SumText(sxy, kSumFigures));
        t.push_back("Σ C² = " + squares + " = " + SumText(sxx, kSumFigures));
        t.push_back("k = " + SumText(sxy, kSumFigures) + " / " + SumText(sxx, kSumFigures) + " = " +
                    slopeWithUnits);
    }
    t.push_back("droite d'étalonnage : " + r.equation + " (C en " + cUnit + ")");
    t.push_back("coefficient de détermination : R² = 1 - Σ (" + name + " - " + name +
                " de la droite)² / Σ (" + name + " - " + name + " moyen)²");
    if (r.r2Defined) {
        t.push_back("R² = 1 - " + SumText(ssRes, guard) + " / " + SumText(ssTot, guard) + " = " + r.r2Text);
    } else {
        t.push_back("toutes les mesures sont égales : Σ (" + name + " - " + name + " moyen)² = 0, R² " +
                    r.r2Text);
    }
    if (!affine) {
        t.push_back("ce R² est calculé autour de " + name +
                    " moyen, comme pour une droite affine ; un tableur (courbe de tendance passant par "
                    "l'origine) calcule R² autour de 0, ce qui le rapproche de 1 :");
        t.push_back("R² autour de 0 = 1 - Σ (" + name + " - " + name + " de la droite)² / Σ " + name +
                    "² = 1 - " + SumText(ssRes, guard) + " / " + SumText(sumYY, guard) + " = " +
                    r.r2AboutZeroText);
    }
    t.push_back(kRule);
    const std::string C = r.unknownConcentrationText + " " + cUnit;
    if (affine) {
        t.push_back("concentration de l'échantillon : C = (" + name + " - b) / a = (" + data.unknownMeasure +
                    " - " + r.interceptText + ") / " + r.slopeText + " = " + C);
    } else {
        t.push_back("concentration de l'échantillon : C = " + name + " / k = " + data.unknownMeasure + " / " +
                    r.slopeText + " = " + C);
    }
    t.push_back("à " + FormatInteger(figures) + " chiffres significatifs : " + (affine ? "a = " : "k = ") +
                r.slopeFigures + " " + r.slopeUnit +
                (hasBase ? " (" + r.slopeBaseFigures + " " + r.slopeBaseUnit + ")" : "") + " et C = " + C);
    t.push_back("vous pouvez utiliser une calculatrice pour vérifier les calculs");
    for (const CalibrationCaution& caution : r.cautions) {
        t.push_back(caution.line);
    }
    return r;
}

std::string CalibrationRefusalMessage(const CalibrationRefusal& refusal) {
    const std::string colon(kColon);
    const std::string standard = "la solution étalon " + FormatInteger(refusal.standard);
    const std::string notANumber =
        " n'est pas un nombre" + colon +
        " écrivez-la en chiffres, avec la virgule ou le point comme séparateur décimal.";
    switch (refusal.reason) {
        case CalibrationRefusalReason::None:
            break;
        case CalibrationRefusalReason::MissingConcentration:
            return "il manque la concentration de " + standard + ".";
        case CalibrationRefusalReason::UnreadableConcentration:
            return "la concentration de " + standard + ", " + Quoted(refusal.text) + "," + notANumber;
        case CalibrationRefusalReason::NegativeConcentration:
            return "la concentration de " + standard + " est négative" + colon +
                   " une concentration est positive, ou nulle pour le blanc.";
        case CalibrationRefusalReason::MissingMeasure:
            return "il manque la mesure de " + standard + ".";
        case CalibrationRefusalReason::UnreadableMeasure:
            return "la mesure de " + standard + ", " + Quoted(refusal.text) + "," + notANumber;
        case CalibrationRefusalReason::MissingUnknown:
            return "il manque la mesure de l'échantillon.";
        case CalibrationRefusalReason::UnreadableUnknown:
            return "la mesure de l'échantillon, " + Quoted(refusal.text) + "," + notANumber;
        case CalibrationRefusalReason::TooFewPoints:
            return "il faut au moins 2 solutions étalons de concentration non nulle pour tracer la droite "
                   "d'étalonnage.";
        case CalibrationRefusalReason::SameConcentrations:
            return "toutes les solutions étalons ont la même concentration" + colon +
                   " la droite d'étalonnage ne peut pas être tracée. Préparez des solutions de "
                   "concentrations "
                   "différentes.";
        case CalibrationRefusalReason::HorizontalLine:
            return "la droite d'étalonnage est horizontale (coefficient directeur nul)" + colon +
                   " la mesure ne dépend pas de la concentration, et la concentration de l'échantillon ne "
                   "peut "
                   "pas être lue. Vérifiez les mesures.";
    }
    return {};
}

}  // namespace chemistry
