#include "chemistry/calibration_uncertainty.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "chemistry/errors.h"
#include "chemistry/extended.h"
#include "chemistry/number_text.h"
#include "chemistry/uncertainty.h"

namespace chemistry {
namespace {

constexpr std::string_view kColon = "\u00A0:";

// 2^-50: the share of the terms' sizes below which a sum is rounding alone (calibration.cpp).
const Extended kNegligibleShare = Extended(1.0 / 1125899906842624.0);

bool Negligible(Extended difference, Extended size) {
    return difference.Abs() <= size * kNegligibleShare;
}

std::string Quoted(const std::string& text) {
    return "«\u00A0" + QuotedPart(text) + "\u00A0»";
}

std::optional<double> Read(const std::string& text) {
    try {
        return ReadTypedQuantity(text);
    } catch (const EConvertError&) {
        return std::nullopt;
    }
}

// The readings typed in one box, separated by ";" or blanks.
std::vector<std::string> SplitReadings(const std::string& text) {
    std::vector<std::string> parts;
    std::string part;
    auto flush = [&] {
        if (!part.empty()) {
            parts.push_back(part);
            part.clear();
        }
    };
    for (char c : text) {
        if (c == ';' || c == ' ' || c == '\t' || c == '\n' || c == '\r') {
            flush();
        } else {
            part += c;
        }
    }
    flush();
    return parts;
}

// An intermediate value of the transcript: `guard` figures, no trailing zeros.
std::string Guarded(double value, int guard) {
    return FormatGeneral(FromFifteenFigures(value, guard), guard, 2);
}

CalibrationUncertainty Refused(CalibrationUncertaintyRefusalReason reason, int reading = 0,
                               std::string text = {}) {
    CalibrationUncertainty u;
    u.refusal = {reason, reading, std::move(text)};
    return u;
}

}  // namespace

CalibrationUncertainty ComputeCalibrationUncertainty(const CalibrationData& data,
                                                     const CalibrationResult& result,
                                                     const std::string& readingsText,
                                                     const std::string& referenceText, int p,
                                                     int figuresOfU) {
    if (result.refusal.reason != CalibrationRefusalReason::None || result.points.empty()) {
        return {};  // no line: nothing to compute
    }
    // ---- The readings and the reference ----
    std::vector<std::string> typed = SplitReadings(readingsText);
    if (typed.empty()) {
        typed.push_back(data.unknownMeasure);
    }
    if (static_cast<int>(typed.size()) > kMaxSampleReadings) {
        return Refused(CalibrationUncertaintyRefusalReason::TooManyReadings, static_cast<int>(typed.size()));
    }
    std::vector<double> readings;
    for (std::size_t i = 0; i < typed.size(); ++i) {
        const std::optional<double> y = Read(typed[i]);
        if (!y) {
            return Refused(CalibrationUncertaintyRefusalReason::UnreadableReading, static_cast<int>(i) + 1,
                           typed[i]);
        }
        readings.push_back(*y);
    }
    std::optional<double> reference;
    if (!referenceText.empty()) {
        reference = Read(referenceText);
        if (!reference) {
            return Refused(CalibrationUncertaintyRefusalReason::UnreadableReference, 0, referenceText);
        }
        if (*reference < 0) {
            return Refused(CalibrationUncertaintyRefusalReason::NegativeReference);
        }
    }

    CalibrationUncertainty r;
    r.readings = readings;
    const int m = static_cast<int>(readings.size());
    r.readingsCount = m;
    Extended sumS = 0;
    for (double y : readings) {
        sumS += y;
    }
    const Extended meanS = sumS / m;
    r.readingsMean = StoreDouble(meanS);
    Extended readingsTypeAE = 0;
    if (m >= 2) {
        Extended squares = 0;
        for (double y : readings) {
            const Extended d = Extended(y) - meanS;
            squares += d * d;
        }
        const Extended s = ExtendedSquareRoot(squares / (m - 1));
        readingsTypeAE = s / ExtendedSquareRoot(Extended(m));
        r.readingsSpreadDefined = true;
        r.readingsStandardDeviation = StoreDouble(s);
        r.readingsTypeA = StoreDouble(readingsTypeAE);
    }

    // ---- The line again, the sums of calibration.h in their order ----
    const bool affine = result.line == CalibrationLine::Affine;
    const std::vector<CalibrationPoint>& points = result.points;
    const int n = static_cast<int>(points.size());
    r.standardsCount = n;
    Extended sumC = 0;
    Extended sumY = 0;
    for (const CalibrationPoint& q : points) {
        sumC += q.concentration;
        sumY += q.measure;
    }
    const Extended meanC = sumC / n;
    const Extended meanY = sumY / n;
    Extended sxy = 0;
    Extended sxx = 0;
    for (const CalibrationPoint& q : points) {
        const Extended dc = affine ? Extended(q.concentration) - meanC : Extended(q.concentration);
        sxy += dc * (affine ? Extended(q.measure) - meanY : Extended(q.measure));
        sxx += dc * dc;
    }
    const Extended slopeE = sxy / sxx;
    const Extended interceptE = affine ? meanY - slopeE * meanC : Extended(0);
    const Extended interceptSize = affine ? meanY.Abs() + (slopeE * meanC).Abs() : Extended(0);
    Extended ssRes = 0;
    for (const CalibrationPoint& q : points) {
        const Extended y(q.measure);
        const Extended kC = slopeE * q.concentration;
        Extended residual = y - (kC + interceptE);
        if (Negligible(residual, y.Abs() + kC.Abs() + interceptSize)) {
            residual = 0;
        }
        ssRes += residual * residual;
    }
    const Extended numerator = meanS - interceptE;
    const Extended concentrationE =
        Negligible(numerator, meanS.Abs() + interceptSize) ? Extended(0) : numerator / slopeE;
    r.concentration = StoreDouble(concentrationE);
    r.degreesOfFreedom = affine ? n - 2 : n - 1;
    r.defined = r.degreesOfFreedom >= 1;

    const std::string separator = DecimalSeparator();
    const int figures = std::clamp(p, 1, 18);
    const int guard = std::min(figures + 2, 18);
    const std::string name = CalibrationMeasureName(data);
    const std::string cUnit = result.concentrationUnit;
    const std::string a = affine ? "a" : "k";
    const std::string meanName = name + " moyen de l'échantillon";

    auto& t = r.transcript;
    t.push_back("incertitude sur la concentration de l'échantillon (norme ISO 8466-1)");
    t.push_back(
        "les concentrations des solutions étalons sont prises comme exactes : seule la dispersion des "
        "mesures autour de la droite est comptée");
    if (m == 1) {
        t.push_back("une seule mesure de l'échantillon : N̂ = 1 ; " + name + " = " + typed.front());
        t.push_back("avec une seule mesure, l'écart-type des mesures de l'échantillon n'est pas défini");
    } else {
        std::string list;
        for (const std::string& text : typed) {
            list += (list.empty() ? "" : " ; ") + text;
        }
        t.push_back("mesures de l'échantillon : N̂ = " + FormatInteger(m) + " (" + list + ")");
        t.push_back(meanName + " = Σ " + name + " / N̂ = " + Guarded(r.readingsMean, guard) +
                    " : c'est la mesure utilisée");
        t.push_back("écart-type des mesures de l'échantillon (évaluation de type A) : s = √(Σ (" + name +
                    " - " + meanName + ")² / (N̂ - 1)) = " + Guarded(r.readingsStandardDeviation, guard) +
                    " ; incertitude-type de la moyenne : s / √N̂ = " + Guarded(r.readingsTypeA, guard));
    }

    if (!r.defined) {
        r.intervalLine =
            "pas d'incertitude : avec 2 solutions étalons, la droite affine passe exactement par les deux "
            "points, et rien ne permet d'estimer la dispersion des mesures (ν = 0)";
        t.push_back(r.intervalLine);
        t.push_back("ajoutez au moins une solution étalon pour obtenir l'incertitude sur C");
        return r;
    }

    const int nu = r.degreesOfFreedom;
    const Extended syE = ExtendedSquareRoot(ssRes / nu);
    const Extended slopeAbs = slopeE.Abs();
    const Extended sx0E = syE / slopeAbs;
    const Extended term1 = Extended(1) / m;
    const Extended term2 = affine ? Extended(1) / n : Extended(0);
    const Extended deviation = affine ? meanS - meanY : meanS;
    const Extended term3 = deviation * deviation / ((slopeE * slopeE) * sxx);
    const Extended underRoot = affine ? term1 + term2 + term3 : term1 + term3;
    const Extended uE = sx0E * ExtendedSquareRoot(underRoot);
    const double tValue = kStudent95[static_cast<std::size_t>(std::min(nu, 11) - 1)];
    const Extended UE = Extended(tValue) * uE;
    r.sy = StoreDouble(syE);
    r.sx0 = StoreDouble(sx0E);
    r.uncertainty = StoreDouble(uE);
    r.t = tValue;
    r.halfWidth = StoreDouble(UE);
    r.low = StoreDouble(concentrationE - UE);
    r.high = StoreDouble(concentrationE + UE);
    r.slopeSignificant = slopeAbs * ExtendedSquareRoot(sxx) > Extended(tValue) * syE;

    const double relative = r.concentration == 0 ? 0 : StoreDouble(uE / concentrationE.Abs());
    const WrittenUncertainty w =
        WriteWithUncertainty("C", {r.concentration, r.uncertainty, relative}, cUnit, figuresOfU, separator);
    const WrittenUncertainty wU =
        WriteWithUncertainty("C", {r.concentration, r.halfWidth, 0}, cUnit, figuresOfU, separator);
    r.concentrationText = w.value;
    r.uncertaintyText = w.uncertainty;
    r.resultLine = "C = " + w.value + " " + cUnit + " ; u(C) = " + w.uncertainty + " " + cUnit;
    r.intervalValueText = wU.value;
    r.halfWidthText = wU.uncertainty;
    if (r.halfWidth == 0) {
        r.lowText = wU.value;
        r.highText = wU.value;
    } else {
        r.lowText = WriteAtPlace(RoundFromFifteenFiguresAt(r.low, wU.place), wU.place, separator);
        r.highText = WriteAtPlace(RoundFromFifteenFiguresAt(r.high, wU.place), wU.place, separator);
    }
    r.intervalLine = "à 95 % : " + wU.value + " ± " + wU.uncertainty + " " + cUnit + ", soit [" + r.lowText +
                     " ; " + r.highText + "]";
    r.figuresSentence = CompareFiguresWithUncertainty("C", r.concentration, p, w, cUnit, separator).sentence;

    const std::string attention = "attention" + std::string(kColon) + " ";
    if (!r.slopeSignificant) {
        r.cautions.push_back(attention + "le coefficient directeur " + a +
                             " n'est pas significativement différent de zéro (|" + a + "| x √" +
                             (affine ? "Σ (C - C moyen)²" : "Σ C²") + " ne dépasse pas t x s_y)" +
                             std::string(kColon) +
                             " l'intervalle à 95 % de C n'est pas borné, le résultat n'a pas de sens. "
                             "Vérifiez les mesures.");
    }

    // ---- The transcript ----
    const std::string nuText = FormatInteger(nu);
    const std::string yName = m == 1 ? name : meanName;
    t.push_back("écart-type des résidus : s_y = √(Σ (" + name + " - " + name + " de la droite)² / (N - " +
                (affine ? "2" : "1") + ")) = √(" + Guarded(StoreDouble(ssRes), guard) + " / " + nuText +
                ") = " + Guarded(r.sy, guard));
    t.push_back("écart-type de la méthode : s_x0 = s_y / |" + a + "| = " + Guarded(r.sy, guard) + " / " +
                Guarded(StoreDouble(slopeAbs), guard) + " = " + Guarded(r.sx0, guard) + " " + cUnit);
    if (affine) {
        t.push_back("C = (" + yName + " - b) / a = " + Guarded(r.concentration, guard) + " " + cUnit);
        t.push_back("u(C) = s_x0 x √(1/N̂ + 1/N + (" + yName + " - " + name +
                    " moyen des étalons)² / (a² x Σ (C - C moyen)²))");
        t.push_back("1/N̂ = " + Guarded(StoreDouble(term1), guard) +
                    " ; 1/N = " + Guarded(StoreDouble(term2), guard) + " ; (" + yName + " - " + name +
                    " moyen des étalons)² / (a² x Σ (C - C moyen)²) = " + Guarded(StoreDouble(term3), guard));
    } else {
        t.push_back("C = " + yName + " / k = " + Guarded(r.concentration, guard) + " " + cUnit);
        const std::string squared = (m == 1 ? yName : "(" + yName + ")") + "²";
        t.push_back("u(C) = s_x0 x √(1/N̂ + " + squared + " / (k² x Σ C²))");
        t.push_back("1/N̂ = " + Guarded(StoreDouble(term1), guard) + " ; " + squared +
                    " / (k² x Σ C²) = " + Guarded(StoreDouble(term3), guard));
    }
    t.push_back("u(C) = " + Guarded(r.sx0, guard) + " x √" + Guarded(StoreDouble(underRoot), guard) + " = " +
                Guarded(r.uncertainty, guard) + " " + cUnit);
    t.push_back("t de Student (95 %, ν = N - " + std::string(affine ? "2" : "1") + " = " + nuText +
                ") : t = " + FormatShortest(tValue, separator));
    if (nu > 11) {
        t.push_back(
            "la table s'arrête à ν = 11 : t est celui de ν = 11, un peu plus grand, et l'intervalle un peu "
            "plus large");
    }
    t.push_back("U = t x u(C) = " + FormatShortest(tValue, separator) + " x " +
                Guarded(r.uncertainty, guard) + " = " + Guarded(r.halfWidth, guard) + " " + cUnit);
    t.push_back(r.resultLine);
    t.push_back(r.intervalLine);
    t.push_back(r.figuresSentence);

    if (reference) {
        r.hasReference = true;
        r.reference = *reference;
        if (r.uncertainty > 0) {
            const Extended zE = (concentrationE - Extended(*reference)).Abs() / uE;
            r.z = StoreDouble(zE);
            const DecimalForm form = RoundFromFifteenFigures(r.z, 2);
            r.zText = r.z == 0 ? "0" : WriteAtPlace(form, form.exponent - 2, separator);
            r.compatible = ParseFloat(r.zText, separator) <= Extended(kCompatibleZ);
        } else {
            r.compatible = r.concentration == *reference;
            r.zText = r.compatible ? "0" : "infini";
        }
        r.verdict = r.compatible ? "résultat compatible avec la valeur de référence"
                                 : "résultat non compatible avec la valeur de référence";
        t.push_back("valeur de référence : C_ref = " + referenceText + " " + cUnit);
        t.push_back("z = |C - C_ref| / u(C) = " + r.zText + (r.compatible ? " ≤ 2 : " : " > 2 : ") +
                    r.verdict);
    }
    for (const std::string& caution : r.cautions) {
        t.push_back(caution);
    }
    return r;
}

std::string CalibrationUncertaintyRefusalMessage(const CalibrationUncertaintyRefusal& refusal) {
    const std::string colon(kColon);
    const std::string notANumber =
        " n'est pas un nombre" + colon +
        " écrivez-la en chiffres, avec la virgule ou le point comme séparateur décimal.";
    switch (refusal.reason) {
        case CalibrationUncertaintyRefusalReason::None:
            break;
        case CalibrationUncertaintyRefusalReason::UnreadableReading:
            return "la mesure " + FormatInteger(refusal.reading) + " de l'échantillon, " +
                   Quoted(refusal.text) + "," + notANumber;
        case CalibrationUncertaintyRefusalReason::TooManyReadings:
            return "vous avez entré " + FormatInteger(refusal.reading) + " mesures de l'échantillon" + colon +
                   " entrez-en au plus " + FormatInteger(kMaxSampleReadings) +
                   ", séparées par «\u00A0;\u00A0».";
        case CalibrationUncertaintyRefusalReason::UnreadableReference:
            return "la valeur de référence, " + Quoted(refusal.text) + "," + notANumber;
        case CalibrationUncertaintyRefusalReason::NegativeReference:
            return "la valeur de référence est négative" + colon +
                   " une concentration est positive, ou nulle pour le blanc.";
    }
    return {};
}

}  // namespace chemistry
