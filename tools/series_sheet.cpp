#include "tools/series_sheet.h"

#include <utility>

namespace tools {
namespace {

// The series transcript writes every standard three times: its calculation,
// its glassware and, in the window, its row of the table. On the sheet the
// table of standards already carries C, V0, F and the glassware of each one,
// and printing the whole transcript under it takes a second page from five
// standards on. So the sheet prints only what the table does not say: the
// relation, the calculation of standard 1 as the worked example, the flasks,
// the steps at the bench, the stock to pour out with its margin and the
// cautions; the rules between the sections are left out too. The
// sections are, between rules: the heading, the data, the relation, one line
// per standard and the calculator, the glassware (a heading, one line per
// standard, the flasks), the bench, the stock and the cautions. A transcript
// of another shape is printed whole rather than cut in the wrong place.
chemistry::Transcript SeriesTranscriptExtract(const chemistry::Transcript& lines, std::size_t count) {
    const auto sections = TranscriptSections(lines);
    if (count == 0 || sections.size() != 7 || sections[3].size() != count + 1 ||
        sections[4].size() != count + 2 || sections[6].empty())
        return lines;

    chemistry::Transcript kept = sections[2];
    kept.push_back(sections[3].front());
    kept.push_back(sections[4].back());
    kept.insert(kept.end(), sections[5].begin(), sections[5].end());
    // The stock used is a result above; its margin and the cautions are not.
    kept.insert(kept.end(), sections[6].begin() + 1, sections[6].end());
    return kept;
}

}  // namespace

Sheet SeriesSheet(const chemistry::SeriesData& data, int p,
                  const std::vector<chemistry::SeriesStandard>& standards, const std::string& stockUsed,
                  const std::string& stockNeeded, const chemistry::Transcript& lines, std::string program) {
    Sheet sheet;
    sheet.kind = SheetKind::Series;
    sheet.program = std::move(program);
    sheet.date = Today();
    sheet.data = {
        {"concentration de la solution mère", "C0", data.stockConcentration, Unit::MolePerLitre},
        {"volume de chaque solution étalon", "V_f", data.flaskVolume, Unit::Litre},
        {"nombre de solutions étalons", "n", std::to_string(data.count), Unit::None},
    };
    if (data.spacing == chemistry::SeriesSpacing::Even) {
        sheet.data.push_back(
            {"concentrations régulièrement espacées, de", {}, data.lowestConcentration, Unit::MolePerLitre});
        sheet.data.push_back({"à", {}, data.highestConcentration, Unit::MolePerLitre});
    } else {
        sheet.data.push_back({"concentrations en liste", {}, data.concentrationList, Unit::MolePerLitre});
    }
    sheet.p = p;
    for (const chemistry::SeriesStandard& standard : standards) {
        sheet.standards.push_back({std::to_string(standard.index), standard.concentration,
                                   standard.stockMillilitres, standard.factor, standard.glasswareText});
    }
    sheet.results = {
        {"solution mère utilisée pour toute la gamme",
         {{"solution mère utilisée", {}, stockUsed, Unit::Millilitre}}},
        {"solution mère à prévoir, avec " + std::to_string(chemistry::kStockMarginPercent) + " % de marge",
         {{"solution mère à prévoir", {}, stockNeeded, Unit::Millilitre}}},
    };
    sheet.transcript = SeriesTranscriptExtract(lines, standards.size());
    sheet.crowded = true;
    return sheet;
}

}  // namespace tools
