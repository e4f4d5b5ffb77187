// The figures and the verdict of tools/bench/run-startup: reads one line per round, "client-map
// client-paint minimal-map minimal-paint" in ms, as the rounds end, then "end"; prints the figures of each
// side, the ratio of the painted times per round and the verdict on its median (goal: the client paints within
// 3x the minimal window's time). It runs from the first round on, so that its LOAD line covers the run.
#include "BenchSupport.h"

#include <cstdio>
#include <cstring>
#include <vector>

int main() {
    std::vector<double> clientMap, clientPaint, minimalMap, minimalPaint, ratios;
    double cm = 0, cp = 0, mm = 0, mp = 0;
    while (std::scanf("%lf %lf %lf %lf", &cm, &cp, &mm, &mp) == 4) {
        clientMap.push_back(cm);
        clientPaint.push_back(cp);
        minimalMap.push_back(mm);
        minimalPaint.push_back(mp);
        ratios.push_back(cp / std::max(mp, 1e-9));
    }
    char end[8] = {};
    if (std::scanf("%7s", end) != 1 || std::strcmp(end, "end") != 0) {
        std::fprintf(stderr, "startup-summary: the run ended before its last round\n");
        return 1;
    }
    if (ratios.empty()) {
        std::fprintf(stderr, "startup-summary: no rounds\n");
        return 1;
    }
    std::printf("%zu rounds per side, alternating; from the start of the program\n", ratios.size());
    Bench::PrintFigures("client KIV, login window mapped", clientMap, "ms");
    Bench::PrintFigures("client KIV, login window painted", clientPaint, "ms");
    Bench::PrintFigures("minimal Qt Widgets window mapped", minimalMap, "ms");
    Bench::PrintFigures("minimal Qt Widgets window painted", minimalPaint, "ms");
    Bench::PrintFigures("ratio painted per round", ratios, "x");
    Bench::PrintRatio("ratio of the medians painted, client / minimal", clientPaint, minimalPaint, 3);
    Bench::PrintResult("startup-ratio", ratios, "x", 3);
    return 0;
}
