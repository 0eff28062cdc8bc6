// The series' sheet ("Préparation d'une gamme de solutions étalons"): its data
// as typed, p, the table of standards, the stock and the transcript of the press.
//
//   tools::Sheet sheet = tools::SeriesSheet(data, p, standards, used, needed, lines, "Vialune 1.7");
#pragma once

#include <string>
#include <vector>

#include "chemistry/standard_series.h"
#include "tools/sheet.h"

namespace tools {

// The series: its data as typed, p, the standards and the stock as its table
// and boxes show them (in mL), and the transcript of the press, of which the
// sheet keeps what the table of standards does not already say: the
// relation, the calculation of standard 1, the flasks, the bench steps, the
// stock and the cautions. `program` names the program on the sheet; the date
// is Today().
Sheet SeriesSheet(const chemistry::SeriesData& data, int p,
                  const std::vector<chemistry::SeriesStandard>& standards, const std::string& stockUsed,
                  const std::string& stockNeeded, const chemistry::Transcript& lines, std::string program);

}  // namespace tools
