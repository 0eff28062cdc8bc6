// A series of standard solutions ("gamme d'étalonnage") made from one stock
// solution of concentration C0 (mol/L): n standards, each in a volumetric
// flask of the same volume Vf (L), of concentrations C below C0 either listed
// or evenly spaced between the lowest and the highest. For each standard the
// amount of solute is kept, C0 x V0 = C x Vf, so the volume of stock to take
// is V0 = C x Vf / C0 and the dilution factor F = C0 / C. V0 (in mL), C and F
// are shown to p significant figures with the glassware that measures V0, then
// the stock needed for the whole series with a margin, and the transcript that
// explains it to a pupil.
//
//   C0 "0.0100", Vf "0.0500", n = 5, from "0.0010" to "0.0050" evenly
//   (or the list "0.0010; 0.0020; 0.0030; 0.0040; 0.0050"), p = 2 ("." in force):
//     C "0.0010" "0.0020" "0.0030" "0.0040" "0.0050"
//     V0 "5.0" "10" "15" "20" "25" mL, F "10" "5.0" "3.3" "2.5" "2.0"
//     glassware: pipettes jaugées of 5, 10, 20 and 25 mL; 15 mL from the
//     burette; 75 mL of stock used, 90 mL with the 20 % margin.
#pragma once

#include <functional>
#include <string>

namespace chemistry {

// How many standards a series holds.
inline constexpr int kSeriesMinStandards = 2;
inline constexpr int kSeriesMaxStandards = 12;

// The burette of the series: its volume and the smallest step it is read to, in mL.
inline constexpr int kBuretteMl = 25;
inline constexpr double kBuretteReadingMl = 0.05;

// The stock poured into the beaker is the volume used plus this share of it.
inline constexpr int kStockMarginPercent = 20;

// Below this volume of stock, in mL, a standard is measured with little precision.
inline constexpr double kImpreciseBelowMl = 0.5;

// How the target concentrations are given.
enum class SeriesSpacing {
    Listed,  // a list of n numbers
    Even,    // the lowest and the highest, the others evenly spaced between them
};

// The data as typed. The list separates its numbers with ";" or blanks
// (spaces, tabs, line ends), a run of them counting as one; "," never
// separates, whatever the decimal separator in force.
struct SeriesData {
    std::string stockConcentration;  // C0, mol/L
    std::string flaskVolume;         // Vf, L: the volume of every standard
    int count = 0;                   // n
    SeriesSpacing spacing = SeriesSpacing::Listed;
    std::string concentrationList;     // Listed: the n concentrations, mol/L
    std::string lowestConcentration;   // Even: the first standard, mol/L
    std::string highestConcentration;  // Even: the last standard, mol/L
};

// Why a series is refused, nothing computed; see SeriesRefusalMessage.
enum class SeriesRefusal {
    None,                // computed and delivered
    EmptyDatum,          // a datum (or the whole list) left empty
    NotPositive,         // a datum or a listed concentration zero or negative
    CountOutOfRange,     // n outside kSeriesMinStandards to kSeriesMaxStandards
    UnreadableList,      // a number of the list that ParseFloat refuses
    CountMismatch,       // the list does not hold n numbers
    RangeNotIncreasing,  // the lowest concentration is not below the highest
    NotADilution,        // a concentration >= C0
    TooSmallToMeasure,   // a V0 below 0.1 mL
};

// The datum a refusal is about, or the one being read when a failure is
// thrown, so that a window can name it and put the keyboard focus in its box.
enum class SeriesDatum {
    None,
    StockConcentration,    // C0
    FlaskVolume,           // Vf
    Count,                 // n
    ConcentrationList,     // Listed
    LowestConcentration,   // Even
    HighestConcentration,  // Even
};

// How V0 is measured.
enum class SeriesGlassware {
    VolumetricPipette,  // V0 to p figures is a standard pipette
    Burette,            // the burette, read to kBuretteReadingMl, gives V0 to p figures
    GraduatedPipette,   // neither
};

// Why a standard is flagged in the table; each caution also has its transcript line.
enum class SeriesCaution {
    None,
    Imprecise,     // V0 below kImpreciseBelowMl
    ReachesFlask,  // V0 to p figures is Vf or more: the standard is the stock itself
};

// One row of the table of standards; the texts use the separator in force.
struct SeriesStandard {
    int index = 0;                 // 1 to n
    std::string concentration;     // C, mol/L, p figures
    std::string stockMillilitres;  // V0, mL, p figures
    std::string factor;            // F, p figures
    SeriesGlassware glassware = SeriesGlassware::GraduatedPipette;
    int pipetteMl = 0;          // the pipette's volume for VolumetricPipette, otherwise 0
    std::string glasswareText;  // "pipette jaugée de 5 mL", "burette de 25 mL", "pipette graduée"
    SeriesCaution caution = SeriesCaution::None;
};

// What the calculation needs from its caller; every output is handed over the
// moment it is produced: the n standards in order, then the stock, then the
// transcript lines.
struct SeriesOutput {
    std::function<void(const SeriesStandard& standard)> putStandard;
    // The stock the series uses and the stock to pour out with the margin, in mL, p figures.
    std::function<void(const std::string& usedMillilitres, const std::string& neededMillilitres)> putStock;
    // Appends one transcript line at the end of the help memo.
    std::function<void(const std::string& line)> appendLine;
};

// Reads C0 and Vf with "," or "." as the decimal separator (ReadPositiveDatum;
// the texts are written with the one in force; empty refuses
// with EmptyDatum, zero or less with NotPositive), checks n, then reads the
// concentrations: the list, number by number (an empty list refuses with
// EmptyDatum, a number ParseFloatEitherSeparator refuses with UnreadableList, one not above
// zero with NotPositive; then a count other than n with CountMismatch), or the
// lowest and the highest as data (then RangeNotIncreasing), the standard i of
// n being Cmin + (i - 1) x (Cmax - Cmin) / (n - 1). A concentration >= C0
// refuses the series (NotADilution). For each standard V0 = C x Vf / C0 and
// F = C0 / C are computed in extended precision and stored once; a V0 below
// 0.1 mL (to 15 significant figures) refuses the series.
//
// p is any int, taken as FiguresInRange(p) (1 to 18). Texts to p figures
// with FormatDecimalFigures, each rounded from its 15 figures
// (FromFifteenFigures: 18.75 mL to 3 figures is 18.8 mL, as by hand). Glassware: V0 in mL rounded to p
// figures names a standard pipette when it equals one; otherwise the burette when it fits (kBuretteMl or
// less) and is a whole number of readings (kBuretteReadingMl); otherwise a graduated pipette. Cautions: V0
// below kImpreciseBelowMl (to 15 figures); V0 to p figures not below Vf (V0 itself is always below Vf, every
// C being below C0).
//
// Throws EConvertError for an unreadable C0, Vf, lowest or highest
// concentration, and EOverflow for a datum or a result (V0 in L or mL, F, Vf
// in mL, the stock used and with its margin) beyond the 64-bit range, in both
// cases before anything is delivered. What only reads a rounded text back
// (the pipette, the burette, the flask, the 0.1 mL limit, the cautions) never
// fails: a series whose results exist at the top of the range is delivered.
//
// `refused`, when given, receives the datum of a refusal (SeriesDatum::None
// when the series is computed), or the datum being read when a failure is
// thrown. NotADilution names the list, or the highest concentration;
// TooSmallToMeasure names Vf, which the message asks to enlarge.
SeriesRefusal ComputeSeries(const SeriesData& data, int p, const SeriesOutput& output,
                            SeriesDatum* refused = nullptr);

// The French message the window shows for a refusal; empty for None.
std::string SeriesRefusalMessage(SeriesRefusal refusal);

// The name of a datum in a message: "C0", "Vf", "n", "la liste", "la plus
// basse", "la plus haute"; empty for None.
std::string SeriesDatumName(SeriesDatum datum);

// The message of a refusal that names its datum, as the series window shows
// it: "C0\u00A0: nombre négatif ou nul  non autorisé ", "n\u00A0: le nombre
// de solutions étalons doit être compris entre 2 et 12."; the message alone
// when the datum is None, empty for no refusal.
std::string SeriesRefusalMessage(SeriesRefusal refusal, SeriesDatum datum);

}  // namespace chemistry
