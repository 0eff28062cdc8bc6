# SPDX-License-Identifier: MIT
# The Debian package of both programs: `cmake --build build --target package`
# (or `cpack -G DEB` in build/) writes build/vialune_<version>_<arch>.deb,
# holding everything `cmake --install` installs, under /usr.
#
# Its run-time dependencies are the shared libraries' packages, found by
# dpkg-shlibdeps, and the fonts the windows fall back to when the designed
# ones are missing (Liberation Sans, DejaVu Sans, and Standard Symbols PS
# for the symbol font of the unit labels). Qt's French texts come with the
# recommended qt6-translations-l10n; the windows' calculator buttons start a
# desktop calculator, one of those recommended (the packages of the programs
# windows/calculator.cpp tries, in its order; x11-apps holds xcalc).

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vialune)
set(CPACK_PACKAGE_VENDOR "L'équipe Vialune")
set(CPACK_PACKAGE_CONTACT "L'équipe Vialune <vialune@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "chemistry toolkit for school teaching laboratories")
set(CPACK_PACKAGE_DESCRIPTION "\
Two small programs for the chemistry lab of a school, with every text in
French. Vialune opens on a menu from which the teacher starts a molar-mass
calculator, a window that works out the mass of solid to weigh out to
prepare a solution of a given volume and concentration, to a chosen number
of significant figures, and explains the reasoning step by step, or a
window that prepares a solution by dilution: the volume of stock solution
to take, V0 = C1 × V1 / C0, the dilution factor and the glassware to use,
with C0 from the bottle's label (mass percent and density) if wanted, and
from there a series of standard solutions from one stock. Each calculation
prints a preparation sheet, on paper or as a PDF.

In the molar-mass calculator a formula is typed slot by slot, or as text
(CuSO4·5H2O, Ca(OH)2) that fills the slots. Ondrel is the molar-mass
calculator on its own, for pupils.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2, fonts-dejavu-core, fonts-urw-base35")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "qt6-translations-l10n, gnome-calculator | kcalc | mate-calc | galculator | qalculate-qt | qalculate-gtk | speedcrunch | x11-apps")

include(CPack)
