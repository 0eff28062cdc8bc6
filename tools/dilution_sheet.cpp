/*
 * Turns the texts of one finished dilution into a printable record: rows of data, three groups of
 * results and a transcript. No concentration or volume is calculated here; the figures are texts
 * received from the caller. The shorter DilutionSheet fills a DilutionData and calls the fuller
 * one, which adds the data rows first because their number helps decide whether the sheet is
 * crowded. Only a crowded sheet goes through the two extract functions, which cut by section
 * position and so depend on the order in which the transcripts are written.
 */
#include "tools/dilution_sheet.h"

#include <utility>

namespace tools {
namespace {

// What a dilution sheet too long for its page keeps of a transcript (see
// DilutionSheet). The label's sections: the heading, the data, Cm0, C0 and
// its hand-over, the safety line. The dilution's: the conversions from g/L
// and the heading, C0 and its caution, C1 and V1 and their caution, the
// relation and V0, the factor and the calculator, the bench, the glassware.
// A transcript of another shape is kept whole rather than cut in the wrong place.
chemistry::Transcript LabelExtract(const chemistry::Transcript& lines) {
    const auto sections = TranscriptSections(lines);
    // Four sections are the least accepted as a label's transcript. The loop below then skips the
    // first two, so five sections give back the last three.
    if (sections.size() < 4)
        return lines;
    chemistry::Transcript kept;
    for (std::size_t i = 2; i < sections.size(); ++i)
        kept.insert(kept.end(), sections[i].begin(), sections[i].end());
    return kept;
}

chemistry::Transcript DilutionExtract(const chemistry::Transcript& lines) {
    const auto sections = TranscriptSections(lines);
    // The sizes keep the iterator offsets below inside their sections: begin() + 5 in the fourth,
    // for example, needs at least five lines there.
    if (sections.size() != 7 || sections[0].empty() || sections[1].size() < 2 || sections[2].size() < 4 ||
        sections[3].size() < 5 || sections[4].size() < 3)
        return lines;
    // Sections of 3, 3, 5, 7 and 3 lines keep 2, 1, 1, 5 and 2 of them; the last two sections are
    // kept whole. A first section of one line, the heading alone, leaves nothing.
    chemistry::Transcript kept(sections[0].begin(), sections[0].end() - 1);
    // With exactly two lines here, or four in the next section, the range is empty and nothing is
    // added: there was no caution to keep.
    kept.insert(kept.end(), sections[1].begin() + 2, sections[1].end());
    kept.insert(kept.end(), sections[2].begin() + 4, sections[2].end());
    kept.insert(kept.end(), sections[3].begin(), sections[3].begin() + 5);
    kept.insert(kept.end(), sections[4].begin(), sections[4].end() - 1);
    for (std::size_t i = 5; i < sections.size(); ++i)
        kept.insert(kept.end(), sections[i].begin(), sections[i].end());
    return kept;
}

// A concentration as typed, in its unit, with its value in mol/L after a g/L.
Quantity Concentration(const std::string& label, const std::string& symbol, const DilutionConcentration& c) {
    if (!c.gramPerLitre)
        return {label, symbol, c.typed, Unit::MolePerLitre};
    return {label, symbol, c.typed, Unit::GramPerLitre, c.molePerLitre};
}

}  // namespace

// Serves a caller that receives the texts one by one, or that loops over the enumeration's
// numbers. A second text for the same value replaces the first.
void DilutionTexts::Put(chemistry::DilutionText which, const std::string& text) {
    switch (which) {
        case chemistry::DilutionText::LitreScientific:
            litreScientific = text;
            break;
        case chemistry::DilutionText::MillilitreScientific:
            millilitreScientific = text;
            break;
        case chemistry::DilutionText::LitreDecimal:
            litreDecimal = text;
            break;
        case chemistry::DilutionText::MillilitreDecimal:
            millilitreDecimal = text;
            break;
        case chemistry::DilutionText::Factor:
            factor = text;
            break;
    }
}

Sheet DilutionSheet(const std::string& stockConcentration, const std::string& targetConcentration,
                    const std::string& targetVolume, int p, const DilutionTexts& results,
                    const chemistry::Transcript& lines, std::string program) {
    // With both gramPerLitre flags false and no label, the sheet gets three data rows and no molar
    // mass.
    return DilutionSheet({.stock = {.typed = stockConcentration, .gramPerLitre = false, .molePerLitre = {}},
                          .target = {.typed = targetConcentration, .gramPerLitre = false, .molePerLitre = {}},
                          .targetVolume = targetVolume,
                          .molarMass = {},
                          .label = nullptr},
                         p, results, lines, std::move(program));
}

Sheet DilutionSheet(const DilutionData& data, int p, const DilutionTexts& results,
                    const chemistry::Transcript& lines, std::string program) {
    const std::string v0 = "V0";
    const std::string m = "M";
    const chemistry::StockFromLabel* const stockLabel = data.label;
    Sheet sheet;
    sheet.kind = SheetKind::Dilution;
    sheet.program = std::move(program);
    sheet.date = Today();
    sheet.data.push_back(Concentration(stockLabel ? "concentration de la solution mère, calculée à "
                                                    "partir de l'étiquette du flacon"
                                                  : "concentration de la solution mère",
                                       "C0", data.stock));
    if (stockLabel) {
        sheet.data.push_back(
            {"pourcentage massique lu sur l'étiquette", "w", stockLabel->massPercentText, Unit::Percent});
        sheet.data.push_back({"densité lue sur l'étiquette", "d", stockLabel->densityText, Unit::None});
        sheet.data.push_back({"masse molaire du soluté, pour le calcul de C0", m, stockLabel->molarMassText,
                              Unit::GramPerMole});
    }
    sheet.data.push_back(Concentration("concentration de la solution fille", "C1", data.target));
    sheet.data.push_back({"volume de solution fille à préparer", "V1", data.targetVolume, Unit::Litre});
    // M can stand twice on a sheet, for the label's C0 above and for a C1 in g/L here. The label's
    // molar mass and data.molarMass are separate texts, hence the two captions.
    if (data.stock.gramPerLitre || data.target.gramPerLitre) {
        sheet.data.push_back({"masse molaire du soluté, pour les concentrations en g/L", m, data.molarMass,
                              Unit::GramPerMole});
    }
    sheet.p = p;
    const std::string label = "volume de solution mère à prélever";
    sheet.results = {
        {label + ", en notation scientifique",
         {{label, v0, results.litreScientific, Unit::Litre},
          {label, v0, results.millilitreScientific, Unit::Millilitre}}},
        {label + ", en notation décimale",
         {{label, v0, results.litreDecimal, Unit::Litre},
          {label, v0, results.millilitreDecimal, Unit::Millilitre}}},
        {"facteur de dilution, F = C0 / C1", {{"facteur de dilution", "F", results.factor, Unit::None}}},
    };
    // The label's reasoning first, as the help memo received it before the dilution's.
    const std::size_t whole = (stockLabel ? stockLabel->lines.size() : 0) + lines.size() + sheet.data.size();
    // Strictly more than the limit: 9 label lines, 22 dilution lines and 6 data rows make 37 and
    // print whole, while one more line crowds the sheet. The uncut lines are counted, so both
    // transcripts go through extraction or neither does.
    sheet.crowded = whole > kDilutionLinesOnAPage;
    if (stockLabel)
        sheet.transcript = sheet.crowded ? LabelExtract(stockLabel->lines) : stockLabel->lines;
    // The crowded flag stays set even when DilutionExtract gives all the lines back.
    const chemistry::Transcript own = sheet.crowded ? DilutionExtract(lines) : lines;
    sheet.transcript.insert(sheet.transcript.end(), own.begin(), own.end());
    return sheet;
}

}  // namespace tools
