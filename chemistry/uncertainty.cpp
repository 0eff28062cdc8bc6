#include "chemistry/uncertainty.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "chemistry/errors.h"

namespace chemistry {
namespace {

// ---- 128-bit unsigned integers, for the square root -------------------------

struct U128 {
    std::uint64_t high = 0;
    std::uint64_t low = 0;
};

bool operator>=(U128 a, U128 b) {
    return a.high != b.high ? a.high > b.high : a.low >= b.low;
}
U128 operator+(U128 a, U128 b) {
    U128 r{a.high + b.high, a.low + b.low};
    if (r.low < a.low)
        ++r.high;
    return r;
}
U128 operator-(U128 a, U128 b) {
    U128 r{a.high - b.high, a.low - b.low};
    if (a.low < b.low)
        --r.high;
    return r;
}
U128 ShiftRight(U128 a, int n) {  // 0 < n < 64
    return {a.high >> n, (a.low >> n) | (a.high << (64 - n))};
}
bool IsZero(U128 a) {
    return a.high == 0 && a.low == 0;
}

// floor(√n) and the remainder n - root², digit pair by digit pair.
void IntegerSquareRoot(U128 n, std::uint64_t& root, U128& remainder) {
    U128 result;
    U128 bit{std::uint64_t{1} << 62, 0};  // 2^126
    while (!IsZero(bit)) {
        const U128 trial = result + bit;
        if (n >= trial) {
            n = n - trial;
            result = ShiftRight(result, 1) + bit;
        } else {
            result = ShiftRight(result, 1);
        }
        bit = ShiftRight(bit, 2);
    }
    root = result.low;
    remainder = n;
}

// ---- Rounding of digit strings -------------------------------------------------

// The form rounded half away from zero to its first `keep` digits.
DecimalForm KeepDigits(DecimalForm form, long keep) {
    if (form.digits.empty() || keep >= static_cast<long>(form.digits.size()))
        return form;
    if (keep < 0)
        return DecimalForm{};
    const bool up = form.digits[static_cast<std::size_t>(keep)] >= '5';
    form.digits.resize(static_cast<std::size_t>(keep));
    if (up) {
        while (!form.digits.empty() && form.digits.back() == '9')
            form.digits.pop_back();
        if (form.digits.empty()) {
            form.digits = "1";
            ++form.exponent;
        } else {
            ++form.digits.back();
        }
    }
    while (!form.digits.empty() && form.digits.back() == '0')
        form.digits.pop_back();
    if (form.digits.empty())
        return DecimalForm{};
    return form;
}

DecimalForm ReadAtFifteenFigures(double value) {
    return ToDecimalForm(value, 15, kUnlimitedDecimals);
}

std::string Ordinal(int n) {
    return std::to_string(n) + (n == 1 ? "re" : "e");
}

const Extended kThousand = Extended(1000);

double Stored(Extended x) {
    return StoreDouble(x);
}

// The rule's texts for one source's u and u/x.
std::string UncertaintyText(double u, int figures, std::string_view separator) {
    if (u == 0)
        return "0";
    const DecimalForm form = RoundFromFifteenFigures(u, figures);
    return WriteAtPlace(form, form.exponent - figures, separator);
}

std::string ShortestOr(const std::string& text, double value, std::string_view separator) {
    return text.empty() ? FormatShortest(value, separator) : text;
}

int FiguresOfU(int figures) {
    return figures <= 1 ? 1 : 2;
}

// The shares (u_i/x_i)² / Σ and the combined relative uncertainty.
void Combine(UncertaintyBudget& budget, const std::vector<Extended>& relatives) {
    Extended sum;
    for (const Extended& r : relatives)
        sum += r * r;
    for (std::size_t i = 0; i < relatives.size(); ++i) {
        budget.sources[i].relative = Stored(relatives[i]);
        budget.sources[i].share = sum.IsZero() ? 0 : Stored(relatives[i] * relatives[i] / sum);
    }
    const Extended relative = ExtendedSquareRoot(sum);
    budget.result.relative = Stored(relative);
    budget.result.uncertainty = Stored(Extended(budget.result.value) * relative);
}

UncertaintySource FromTolerance(std::string name, std::string symbol, std::string unit, double value,
                                double tolerance, Extended& relative) {
    UncertaintySource s;
    s.name = std::move(name);
    s.symbol = std::move(symbol);
    s.unit = std::move(unit);
    s.value = value;
    s.tolerance = tolerance;
    s.halfWidth = tolerance;
    const Extended u = TypeBFromTolerance(tolerance);
    s.uncertainty = Stored(u);
    relative = u / Extended(value).Abs();
    return s;
}

Extended Draw(Extended x, Extended halfWidth, SplitMix64& generator) {
    // 2U - 1 = (next >> 11) x 2^-52 - 1, exact in [-1, 1).
    const Extended t = Extended(generator.Next() >> 11) * Extended(0x1p-52) - 1;
    return x + halfWidth * t;
}

}  // namespace

// ---- Arithmetic ---------------------------------------------------------------

Extended ExtendedSquareRoot(Extended x) {
    if (x.IsNaN())
        return Extended::DefaultNaN();
    if (x.IsZero())
        return x;
    if (x.SignBit())
        return Extended::DefaultNaN();
    if (x.IsInfinite())
        return x;
    // x = m x 2^E, m a 64-bit integer with its top bit set.
    int biased = x.SignExponentBits() & 0x7FFF;
    std::uint64_t m = x.SignificandBits();
    if (biased == 0) {  // subnormal: normalise
        const int shift = std::countl_zero(m);
        m <<= shift;
        biased = 1 - shift;
    }
    const int E = biased - 16383 - 63;
    // The radicand m x 2^s with E - s even, in [2^126, 2^128): its root has 64 bits.
    const int s = (E % 2 != 0) ? 63 : 64;
    const U128 radicand = s == 64 ? U128{m, 0} : U128{m >> 1, m << 63};
    std::uint64_t root = 0;
    U128 remainder;
    IntegerSquareRoot(radicand, root, remainder);
    // Nearest: up when the remainder passes root (the square of root + 1/2 is
    // root² + root + 1/4, never an integer).
    int k = (E - s) / 2;
    if (remainder.high != 0 || remainder.low > root) {
        if (root == UINT64_MAX) {
            root = std::uint64_t{1} << 63;
            ++k;
        } else {
            ++root;
        }
    }
    return Extended::FromBits(static_cast<std::uint16_t>(k + 63 + 16383), root);
}

Extended TypeBFromTolerance(Extended tolerance) {
    static const Extended kRootThree = ExtendedSquareRoot(Extended(3));
    return tolerance / kRootThree;
}

// ---- Rounding from 15 figures ------------------------------------------------

DecimalForm RoundFromFifteenFigures(double value, int figures) {
    return KeepDigits(ReadAtFifteenFigures(value), std::clamp(figures, 1, 15));
}

DecimalForm RoundFromFifteenFiguresAt(double value, int place) {
    const DecimalForm form = ReadAtFifteenFigures(value);
    if (form.digits.empty())
        return form;
    // Digit j (from 1) of 0.d1d2... x 10^n is at 10^(n - j).
    return KeepDigits(form, static_cast<long>(form.exponent) - place);
}

std::string WriteAtPlace(const DecimalForm& form, int place, std::string_view separator) {
    const int n = form.digits.empty() ? 0 : form.exponent;
    auto digitAt = [&](int power) {
        const long index = static_cast<long>(n) - 1 - power;
        return index >= 0 && index < static_cast<long>(form.digits.size())
                   ? form.digits[static_cast<std::size_t>(index)]
                   : '0';
    };
    std::string text = form.negative && !form.digits.empty() ? "-" : "";
    for (int power = std::max(n - 1, 0); power >= 0; --power)
        text += digitAt(power);
    if (place < 0) {
        text += separator;
        for (int power = -1; power >= place; --power)
            text += digitAt(power);
    }
    return text;
}

// ---- Writing -------------------------------------------------------------------

std::string PercentText(double ratio, std::string_view separator) {
    const double percent = Stored(Extended(ratio) * 100);
    if (percent == 0)
        return "0";
    const DecimalForm form = RoundFromFifteenFigures(percent, 2);
    return WriteAtPlace(form, form.exponent - 2, separator);
}

WrittenUncertainty WriteWithUncertainty(std::string_view symbol, const UncertainValue& x,
                                        std::string_view unit, int figures) {
    return WriteWithUncertainty(symbol, x, unit, figures, DecimalSeparator());
}

WrittenUncertainty WriteWithUncertainty(std::string_view symbol, const UncertainValue& x,
                                        std::string_view unit, int figures, std::string_view separator) {
    const int k = FiguresOfU(figures);
    WrittenUncertainty w;
    if (x.uncertainty == 0 || !std::isfinite(x.uncertainty) || !std::isfinite(x.value)) {
        w.value = FormatShortest(x.value, separator);
        w.uncertainty = x.uncertainty == 0 ? "0" : FormatShortest(x.uncertainty, separator);
        w.relative = x.uncertainty == 0 ? "0" : FormatShortest(x.relative, separator);
        w.place = 0;
    } else {
        const DecimalForm u = RoundFromFifteenFigures(x.uncertainty, k);
        w.place = u.exponent - k;
        w.uncertainty = WriteAtPlace(u, w.place, separator);
        w.value = WriteAtPlace(RoundFromFifteenFiguresAt(x.value, w.place), w.place, separator);
        w.relative = PercentText(x.relative, separator);
    }
    const std::string s(symbol);
    const std::string space = unit.empty() ? "" : " ";
    w.line = s + " = " + w.value + space + std::string(unit) + " ; u(" + s + ") = " + w.uncertainty + space +
             std::string(unit);
    if (k == 2)
        w.line += " (" + w.relative + " %)";
    return w;
}

std::string PlaceName(int place) {
    static const char* const kDecimals[] = {
        "aux unités",        "aux dixièmes",         "aux centièmes",
        "aux millièmes",     "aux dix-millièmes",    "aux cent-millièmes",
        "aux millionièmes",  "aux dix-millionièmes", "aux cent-millionièmes",
        "aux milliardièmes",
    };
    static const char* const kTens[] = {
        "aux unités",
        "aux dizaines",
        "aux centaines",
        "aux milliers",
        "aux dizaines de milliers",
        "aux centaines de milliers",
        "aux millions",
    };
    if (place <= 0 && place >= -9)
        return kDecimals[-place];
    if (place > 0 && place <= 6)
        return kTens[place];
    if (place < 0)
        return "à la " + Ordinal(-place) + " décimale";
    return "au chiffre des 10^" + std::to_string(place);
}

FiguresComparison CompareFiguresWithUncertainty(std::string_view symbol, double shown, int p,
                                                const WrittenUncertainty& written, std::string_view unit) {
    return CompareFiguresWithUncertainty(symbol, shown, p, written, unit, DecimalSeparator());
}

FiguresComparison CompareFiguresWithUncertainty(std::string_view symbol, double shown, int p,
                                                const WrittenUncertainty& written, std::string_view unit,
                                                std::string_view separator) {
    const int figures = FiguresInRange(p);
    const DecimalForm form = ToDecimalForm(shown, figures, kUnlimitedDecimals);
    FiguresComparison c;
    c.figuresPlace = (form.digits.empty() ? 1 : form.exponent) - figures;
    const std::string s(symbol);
    const std::string u(unit);
    const std::string withUnit = u.empty() ? "" : " " + u;
    const std::string pText = "p = " + FormatInteger(figures);
    const std::string start = "Avec " + pText + ", " + s + " = " +
                              FormatDecimalFigures(shown, figures, separator) + withUnit + " s'arrête " +
                              PlaceName(c.figuresPlace);
    const std::string uText = "u(" + s + ") = " + written.uncertainty + withUnit;
    const std::string result = s + " = " + written.value + withUnit;
    if (written.uncertainty == "0") {
        c.verdict = FiguresVerdict::ExactData;
        c.sentence = start +
                     " ; toutes les données sont prises comme exactes : l'incertitude ne limite pas "
                     "les chiffres de " +
                     s + ".";
    } else if (c.figuresPlace > written.place) {
        c.verdict = FiguresVerdict::FewerDecimals;
        c.sentence = start + " ; l'incertitude " + uText + " permet d'écrire " + s + " jusqu'" +
                     PlaceName(written.place) + " : " + result + ". " + pText +
                     " montre moins de décimales que l'incertitude ne le justifie : on peut en garder "
                     "davantage.";
    } else if (c.figuresPlace < written.place) {
        c.verdict = FiguresVerdict::MoreDecimals;
        c.sentence = start + " ; l'incertitude " + uText + " ne permet d'écrire " + s + " que jusqu'" +
                     PlaceName(written.place) + " : " + result + ". " + pText +
                     " montre plus de décimales que l'incertitude ne le justifie : les derniers chiffres ne "
                     "sont pas sûrs.";
    } else {
        c.verdict = FiguresVerdict::SameDecimals;
        c.sentence = start + ", là où l'incertitude " + uText + " le permet : " + pText + " convient.";
    }
    return c;
}

// ---- A tolerance as typed ---------------------------------------------------------

ToleranceRefusal CheckTolerance(double tolerance, double quantity) {
    if (tolerance < 0)
        return ToleranceRefusal::Negative;
    if (!(tolerance < quantity))
        return ToleranceRefusal::NotSmallerThanQuantity;
    return ToleranceRefusal::None;
}

std::string ToleranceRefusalMessage(ToleranceRefusal refusal) {
    switch (refusal) {
        case ToleranceRefusal::None:
            return {};
        case ToleranceRefusal::Negative:
            return "une tolérance ne peut pas être négative";
        case ToleranceRefusal::NotSmallerThanQuantity:
            return "la tolérance doit être plus petite que la grandeur mesurée";
    }
    return {};
}

// ---- The models ------------------------------------------------------------------

UncertaintyBudget PreparedFromSolid(const SolidPreparation& data) {
    UncertaintyBudget b;
    b.model = PreparationModel::FromSolid;
    b.solid = data;
    if (data.massGrams == 0 || data.molarMass == 0 || data.volumeLitres == 0)
        throw EZeroDivide();
    const Extended c = Extended(data.massGrams) / (Extended(data.molarMass) * Extended(data.volumeLitres));
    b.result.value = Stored(c);
    std::vector<Extended> relatives(2);
    b.sources.push_back(
        FromTolerance("la balance", "m", "g", data.massGrams, data.balanceToleranceGrams, relatives[0]));
    b.sources.push_back(FromTolerance(GlasswareName(GlasswareKind::VolumetricFlask), "V", "mL",
                                      Stored(Extended(data.volumeLitres) * kThousand), data.flaskToleranceMl,
                                      relatives[1]));
    Combine(b, relatives);
    return b;
}

UncertaintyBudget PreparedByDilution(const DilutionPreparation& data) {
    UncertaintyBudget b;
    b.model = PreparationModel::ByDilution;
    b.dilution = data;
    if (data.stockConcentration == 0 || data.pipettedMl == 0 || data.flaskLitres == 0)
        throw EZeroDivide();
    const Extended c1 = Extended(data.stockConcentration) * Extended(data.pipettedMl) /
                        (kThousand * Extended(data.flaskLitres));
    b.result.value = Stored(c1);
    std::vector<Extended> relatives;
    if (data.stockRelativePercent) {
        UncertaintySource s;
        s.name = "la solution mère";
        s.symbol = "C0";
        s.unit = "mol/L";
        s.value = data.stockConcentration;
        const Extended relative = Extended(*data.stockRelativePercent) / 100;
        const Extended u = Extended(data.stockConcentration).Abs() * relative;
        s.uncertainty = Stored(u);
        s.halfWidth = Stored(u * ExtendedSquareRoot(Extended(3)));
        relatives.push_back(relative);
        b.sources.push_back(s);
    }
    relatives.emplace_back();
    b.sources.push_back(FromTolerance(GlasswareName(data.pipetteKind), "V0", "mL", data.pipettedMl,
                                      data.pipetteToleranceMl, relatives.back()));
    relatives.emplace_back();
    b.sources.push_back(FromTolerance(GlasswareName(GlasswareKind::VolumetricFlask), "V1", "mL",
                                      Stored(Extended(data.flaskLitres) * kThousand), data.flaskToleranceMl,
                                      relatives.back()));
    Combine(b, relatives);
    return b;
}

std::vector<std::string> BudgetLines(const UncertaintyBudget& budget, std::string_view symbol, int figures) {
    return BudgetLines(budget, symbol, figures, DecimalSeparator());
}

std::vector<std::string> BudgetLines(const UncertaintyBudget& budget, std::string_view symbol, int figures,
                                     std::string_view separator) {
    const int k = FiguresOfU(figures);
    const std::string r(symbol);
    const std::string squared = " de u(" + r + ")²";
    std::vector<std::string> lines;
    const std::string exactNote = " est pris comme exact : son incertitude n'est pas comptée.";
    if (budget.model == PreparationModel::FromSolid) {
        lines.push_back("M = " + FormatShortest(budget.solid.molarMass, separator) + " g/mol" + exactNote);
    } else if (!budget.dilution.stockRelativePercent) {
        lines.push_back("C0" + exactNote);
    }
    std::string terms;
    for (const UncertaintySource& s : budget.sources) {
        const std::string x = s.symbol;
        const std::string u = "u(" + x + ")";
        const std::string value = x + " = " + ShortestOr(s.valueText, s.value, separator) + " " + s.unit;
        const std::string uText = UncertaintyText(s.uncertainty, k, separator) + " " + s.unit;
        const std::string relative = u + "/" + x + " = " + PercentText(s.relative, separator) + " %";
        const std::string share = PercentText(s.share, separator) + " %" + squared;
        if (s.tolerance) {
            const std::string a = ShortestOr(s.toleranceText, *s.tolerance, separator);
            lines.push_back(s.name + " : " + value + " ; ± " + a + " " + s.unit + " ; " + u + " = " + a +
                            " / √3 = " + uText + " ; " + relative + " ; " + share);
        } else {
            lines.push_back(s.name + " : " + value + " ; " + relative + " (donnée) ; " + u + " = " + uText +
                            " ; " + share);
        }
        terms += (terms.empty() ? "" : " + ") + ("(" + u + "/" + x + ")²");
    }
    const std::string unit = "mol/L";
    lines.push_back("u(" + r + ")/" + r + " = √(" + terms +
                    ") = " + PercentText(budget.result.relative, separator) + " %");
    lines.push_back("u(" + r + ") = " + r + " × u(" + r + ")/" + r + " = " +
                    UncertaintyText(budget.result.uncertainty, k, separator) + " " + unit);
    return lines;
}

std::string LargestShareLine(const UncertaintyBudget& budget, std::string_view symbol,
                             std::string_view separator) {
    if (budget.sources.empty())
        return {};
    const UncertaintySource* largest = &budget.sources.front();
    for (const UncertaintySource& s : budget.sources) {
        if (s.share > largest->share)
            largest = &s;
    }
    return largest->name + " : " + PercentText(largest->share, separator) + " % de u(" + std::string(symbol) +
           ")²";
}

// ---- The simulation --------------------------------------------------------------

std::uint64_t SplitMix64::Next() {
    state_ += 0x9E3779B97F4A7C15;
    std::uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EB;
    return z ^ (z >> 31);
}

double SplitMix64::NextUniform() {
    return static_cast<double>(Next() >> 11) * 0x1p-53;
}

Simulation SimulatePreparation(const UncertaintyBudget& budget, int draws, int bins, std::uint64_t seed) {
    Simulation sim;
    sim.seed = seed;
    sim.draws = std::max(draws, 2);
    bins = std::clamp(bins, 1, 200);
    SplitMix64 generator(seed);
    std::vector<double> values(static_cast<std::size_t>(sim.draws));

    const std::vector<UncertaintySource>& s = budget.sources;
    std::vector<Extended> halfWidths;
    for (const UncertaintySource& source : s)
        halfWidths.emplace_back(source.halfWidth);

    if (budget.model == PreparationModel::FromSolid) {
        const SolidPreparation& d = budget.solid;
        const Extended m = d.massGrams;
        const Extended M = d.molarMass;
        const Extended V = d.volumeLitres;
        const Extended aV = halfWidths[1] / kThousand;
        for (double& c : values) {
            const Extended mi = Draw(m, halfWidths[0], generator);
            const Extended Vi = Draw(V, aV, generator);
            c = (mi / (M * Vi)).ToDouble();
        }
    } else {
        const DilutionPreparation& d = budget.dilution;
        const bool drawC0 = d.stockRelativePercent.has_value();
        const std::size_t first = drawC0 ? 1 : 0;
        const Extended C0 = d.stockConcentration;
        const Extended V0 = d.pipettedMl;
        const Extended V1 = d.flaskLitres;
        const Extended aV1 = halfWidths[first + 1] / kThousand;
        for (double& c : values) {
            const Extended C0i = drawC0 ? Draw(C0, halfWidths[0], generator) : C0;
            const Extended V0i = Draw(V0, halfWidths[first], generator);
            const Extended V1i = Draw(V1, aV1, generator);
            c = (C0i * V0i / (kThousand * V1i)).ToDouble();
        }
    }

    Extended sum;
    double lowest = values.front();
    double highest = values.front();
    for (double c : values) {
        sum += c;
        lowest = std::min(lowest, c);
        highest = std::max(highest, c);
    }
    const Extended n = sim.draws;
    const Extended mean = sum / n;
    Extended squares;
    for (double c : values) {
        const Extended d = Extended(c) - mean;
        squares += d * d;
    }
    sim.mean = mean.ToDouble();
    sim.standardDeviation = ExtendedSquareRoot(squares / (n - 1)).ToDouble();
    sim.lowest = lowest;
    sim.highest = highest;

    sim.counts.assign(static_cast<std::size_t>(bins), 0);
    const Extended lo = lowest;
    const Extended width = (Extended(highest) - lo) / bins;
    for (int i = 0; i <= bins; ++i)
        sim.edges.push_back(i == bins ? highest : (lo + width * i).ToDouble());
    for (double c : values) {
        long index = 0;
        if (!width.IsZero()) {
            const Extended q = (Extended(c) - lo) / width;
            index = static_cast<long>(q.RoundToInt64());
            if (Extended(index) > q)
                --index;  // floor
            index = std::clamp<long>(index, 0, bins - 1);
        }
        ++sim.counts[static_cast<std::size_t>(index)];
    }
    return sim;
}

std::vector<std::string> HistogramEdgeTexts(const Simulation& simulation, std::string_view separator) {
    std::vector<std::string> texts;
    const double width = simulation.edges.size() < 2
                             ? 0
                             : Stored((Extended(simulation.highest) - Extended(simulation.lowest)) /
                                      static_cast<int>(simulation.edges.size() - 1));
    if (width == 0) {
        for (double edge : simulation.edges)
            texts.push_back(FormatShortest(edge, separator));
        return texts;
    }
    const DecimalForm w = RoundFromFifteenFigures(width, 2);
    const int place = w.exponent - 2;
    for (double edge : simulation.edges)
        texts.push_back(WriteAtPlace(RoundFromFifteenFiguresAt(edge, place), place, separator));
    return texts;
}

std::vector<std::string> SimulationLines(const Simulation& simulation, const UncertaintyBudget& budget,
                                         std::string_view symbol, std::string_view unit, int figures) {
    return SimulationLines(simulation, budget, symbol, unit, figures, DecimalSeparator());
}

std::vector<std::string> SimulationLines(const Simulation& simulation, const UncertaintyBudget& budget,
                                         std::string_view symbol, std::string_view unit, int figures,
                                         std::string_view separator) {
    const std::string s(symbol);
    const std::string u(unit);
    std::string count = FormatInteger(simulation.draws);
    for (int i = static_cast<int>(count.size()) - 3; i > 0; i -= 3)
        count.insert(static_cast<std::size_t>(i), "\u00A0");
    const UncertainValue simulated{simulation.mean, simulation.standardDeviation,
                                   simulation.mean == 0 ? 0 : simulation.standardDeviation / simulation.mean};
    const WrittenUncertainty drawn = WriteWithUncertainty(s, simulated, u, figures, separator);
    const WrittenUncertainty computed = WriteWithUncertainty(s, budget.result, u, figures, separator);
    std::vector<std::string> lines;
    lines.push_back("simulation : " + count +
                    " préparations tirées au hasard, chaque source selon sa loi rectangulaire (générateur "
                    "SplitMix64, graine " +
                    std::to_string(simulation.seed) + ")");
    lines.push_back("moyenne des " + s + " simulées : " + drawn.value + " " + u +
                    " ; écart-type : " + drawn.uncertainty + " " + u);
    const std::string given = "la simulation donne u(" + s + ") = " + drawn.uncertainty + " " + u;
    if (drawn.uncertainty == computed.uncertainty) {
        lines.push_back(given + ", comme le calcul");
    } else {
        lines.push_back(given + ", le calcul u(" + s + ") = " + computed.uncertainty + " " + u);
    }
    return lines;
}

}  // namespace chemistry
