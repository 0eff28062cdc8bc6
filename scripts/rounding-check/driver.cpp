// The core's side of check.py: reads one case a line and writes what the core
// shows for it, "." in force.
//   fmt <x as a hexadecimal float> <p>  -> FormatExponent, FormatDecimalFigures
//                                          and FormatFixed(6, 1) of FromFifteenFigures(x)
//                                          (RAW=1 in the environment: of x itself)
//   sol <V> <c> <M> <p>                 -> the solution's four texts, kg sci, g sci, kg dec, g dec
//   dil <C0> <C1> <V1> <p>              -> the dilution's five texts, "-" when refused
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "chemistry/dilution.h"
#include "chemistry/number_text.h"
#include "chemistry/solution.h"

using namespace chemistry;

int main() {
    SetDecimalSeparator(".");
    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream in(line);
        std::string kind;
        in >> kind;
        if (kind == "fmt") {
            std::string hex;
            int p;
            in >> hex >> p;
            const double x = std::strtod(hex.c_str(), nullptr);
            const double s = std::getenv("RAW") ? x : FromFifteenFigures(x);
            std::cout << FormatExponent(s, p, 2) << " " << FormatDecimalFigures(s, p) << " "
                      << FormatFixed(s, 6, 1) << "\n";
        } else if (kind == "sol") {
            std::string V, c, M;
            int p;
            in >> V >> c >> M >> p;
            std::vector<std::string> out(4);
            ComputeSoluteMass(V, c, M, p,
                              {.putResult =
                                   [&](SoluteMassText w, const std::string& t) {
                                       out[static_cast<int>(w)] = t;
                                       return t;
                                   },
                               .appendLine = [](const std::string&) {}});
            std::cout << out[0] << " " << out[1] << " " << out[2] << " " << out[3] << "\n";
        } else if (kind == "dil") {
            std::string C0, C1, V1;
            int p;
            in >> C0 >> C1 >> V1 >> p;
            std::vector<std::string> out(5, "-");
            ComputeDilution(
                C0, C1, V1, p,
                {.putResult = [&](DilutionText w, const std::string& t) { out[static_cast<int>(w)] = t; },
                 .appendLine = [](const std::string&) {}});
            std::cout << out[0] << " " << out[1] << " " << out[2] << " " << out[3] << " " << out[4] << "\n";
        }
    }
}
