// The dilution's sheet ("Préparation d'une solution par dilution"): its data
// as typed (C0 in mol/L or g/L, or from a bottle's label), p, the five results
// as the boxes show them and the transcript of the press.
//
//   tools::DilutionTexts shown;                 // filled in putResult: shown.Put(which, text)
//   chemistry::ComputeDilution(c0, c1, v1, p, output);
//   tools::Sheet sheet = tools::DilutionSheet(c0, c1, v1, p, shown, lines, "Vialune 1.7");
#pragma once

#include <cstddef>
#include <string>

#include "chemistry/commercial_solution.h"
#include "chemistry/dilution.h"
#include "tools/sheet.h"

namespace tools {

// The five result texts of the dilution, as its boxes show them.
struct DilutionTexts {
    std::string litreScientific;
    std::string millilitreScientific;
    std::string litreDecimal;
    std::string millilitreDecimal;
    std::string factor;

    void Put(chemistry::DilutionText which, const std::string& text);
};

// A concentration of the dilution as typed, in mol/L or in g/L; for g/L, its
// value in mol/L as the dilution read it (the conversion's 15 figures).
struct DilutionConcentration {
    std::string typed;
    bool gramPerLitre = false;
    std::string molePerLitre;
};

// The dilution's data as the face holds them.
struct DilutionData {
    DilutionConcentration stock;   // C0
    DilutionConcentration target;  // C1
    std::string targetVolume;      // V1, L
    // M as typed, when C0 or C1 is in g/L; ignored otherwise.
    std::string molarMass;
    // When C0 came from a bottle's label: its data, reasoning and safety line
    // go on the sheet too, before the dilution's own.
    const chemistry::StockFromLabel* label = nullptr;
};

// The transcript is printed whole, as the help examples' are, while the sheet
// holds no more lines (transcript and data) than kDilutionLinesOnAPage. A
// longer one (the label's reasoning, a conversion from g/L, the steps of a
// concentrated stock, cautions) keeps only what its tables do not already
// say, crowded: the label's reasoning from the mass of 1 L on and its safety
// line, the conversions, the cautions, the relation with its figures, the
// factor, the bench and the glassware; the rules, the headings, the data
// quoted back, the results written again and the calculator are left out.
// `program` names the program on the sheet; the date is Today().
Sheet DilutionSheet(const DilutionData& data, int p, const DilutionTexts& results,
                    const chemistry::Transcript& lines, std::string program);
inline constexpr std::size_t kDilutionLinesOnAPage = 37;

// The data all typed in mol/L.
Sheet DilutionSheet(const std::string& stockConcentration, const std::string& targetConcentration,
                    const std::string& targetVolume, int p, const DilutionTexts& results,
                    const chemistry::Transcript& lines, std::string program);

}  // namespace tools
