// The tolerance printed on a piece of volumetric glassware ("± 0,10 mL"),
// from its kind, its nominal volume and its class, as the glass makers'
// catalogues publish the maximum permissible errors of the ISO standards:
//   - one-mark volumetric flasks ("fioles jaugées"): ISO 1042:1998;
//   - one-mark pipettes ("pipettes jaugées"): ISO 648:2008;
//   - burettes: ISO 385:2005;
//   - graduated pipettes ("pipettes graduées"): ISO 835:2007.
// Class A is the standards' own; class B is taken as twice class A, as every
// class B of those tables is or nearly is (ISO 648 gives ±0,015 mL for a
// 1 mL class B pipette, ISO 835 ±0,01 mL for a 1 mL class B graduated
// pipette: twice class A is the larger, never the kinder, of the two).
//
// Class A, in mL (the number as the makers print it):
//   flask    1 0,025   2 0,025   5 0,025  10 0,025  20 0,04   25 0,04   50 0,06
//          100 0,10  200 0,15  250 0,15  500 0,25 1000 0,40 2000 0,60
//   pipette  0,5 0,005  1 0,008  2 0,010  3 0,010  4 0,015  5 0,015  10 0,020
//           15 0,025   20 0,030  25 0,030 50 0,050 100 0,080 200 0,10
//   burette  5 0,01  10 0,02  25 0,03  50 0,05  100 0,10
//   graduated pipette  0,5 0,005  1 0,006  2 0,01  5 0,03  10 0,05  25 0,1
// (for a burette and a graduated pipette the nominal volume is its capacity,
// and the tolerance holds for any volume delivered from it).
//
//   GlasswareTolerance(VolumetricFlask, 100, A)    -> 0,10 mL ("0,10")
//   GlasswareTolerance(VolumetricFlask, 100, B)    -> 0,20 mL ("0,20")
//   GlasswareTolerance(VolumetricPipette, 10, A)   -> 0,020 mL ("0,020")
//   GlasswareTolerance(VolumetricFlask, 300, A)    -> not in the table
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace chemistry {

enum class GlasswareKind {
    VolumetricFlask,    // fiole jaugée (ISO 1042)
    VolumetricPipette,  // pipette jaugée, one mark (ISO 648)
    Burette,            // burette (ISO 385)
    GraduatedPipette,   // pipette graduée (ISO 835)
};

enum class GlasswareClass { A, B };

struct GlasswareToleranceEntry {
    double nominalMl = 0;
    double toleranceMl = 0;  // ±a, in mL
    int decimals = 0;        // the places the makers print it with: 0,10 -> 2, 0,020 -> 3
};

// The entry for a nominal volume in mL, read at 15 significant figures (so
// that 0.1 L x 1000 finds the 100 mL flask), or nothing when the table holds
// no such glassware: the tool then asks for the tolerance printed on it.
std::optional<GlasswareToleranceEntry> GlasswareTolerance(GlasswareKind kind, double nominalMl,
                                                          GlasswareClass glassClass);

// The tolerance as the makers print it, with its places: "0,10", "0,020"
// (the separator in force, or the one given), without "±" or unit.
std::string ToleranceText(const GlasswareToleranceEntry& entry);
std::string ToleranceText(const GlasswareToleranceEntry& entry, std::string_view separator);

// The glassware's name in the transcript: "la fiole jaugée", "la pipette
// jaugée", "la burette", "la pipette graduée".
std::string GlasswareName(GlasswareKind kind);

// "A", "B".
std::string GlasswareClassName(GlasswareClass glassClass);

}  // namespace chemistry
