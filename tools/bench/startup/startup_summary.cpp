// The figures and the verdict of tools/bench/run-startup: reads one line per round, "client-map client-paint
// engine-map engine-paint minimal-map minimal-paint" in ms, as the rounds end, then "end"; prints the figures of
// each side, the ratios of the painted times per round and the verdict on the median of the client's over the
// minimal window that starts the web engine first (goal: within 1.3x), with the ratio to the plain minimal
// window beside it. It runs from the first round on, so that its LOAD line covers the run.
#include "BenchSupport.h"

#include <cstdio>
#include <cstring>
#include <vector>

int main() {
    std::vector<double> clientMap, clientPaint, engineMap, enginePaint, minimalMap, minimalPaint, ratios, plainRatios;
    double cm = 0, cp = 0, em = 0, ep = 0, mm = 0, mp = 0;
    while (std::scanf("%lf %lf %lf %lf %lf %lf", &cm, &cp, &em, &ep, &mm, &mp) == 6) {
        clientMap.push_back(cm);
        clientPaint.push_back(cp);
        engineMap.push_back(em);
        enginePaint.push_back(ep);
        minimalMap.push_back(mm);
        minimalPaint.push_back(mp);
        ratios.push_back(cp / std::max(ep, 1e-9));
        plainRatios.push_back(cp / std::max(mp, 1e-9));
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
    std::printf("%zu rounds per side, in turns; from the start of the program\n", ratios.size());
    Bench::PrintFigures("client KIV, login window mapped", clientMap, "ms");
    Bench::PrintFigures("client KIV, login window painted", clientPaint, "ms");
    Bench::PrintFigures("minimal window after the engine, mapped", engineMap, "ms");
    Bench::PrintFigures("minimal window after the engine, painted", enginePaint, "ms");
    Bench::PrintFigures("plain minimal window mapped", minimalMap, "ms");
    Bench::PrintFigures("plain minimal window painted", minimalPaint, "ms");
    Bench::PrintFigures("ratio painted per round, client / engine", ratios, "x");
    Bench::PrintFigures("ratio painted per round, client / plain", plainRatios, "x");
    Bench::PrintRatio("ratio of the medians painted, client / minimal window after the engine", clientPaint,
                      enginePaint, 1.3);
    std::printf("ratio of the medians painted, client / plain minimal window: %.2fx (printed beside, no goal)\n",
                Bench::FiguresOf(clientPaint).median / std::max(Bench::FiguresOf(minimalPaint).median, 1e-9));
    Bench::PrintResult("startup-ratio", ratios, "x", 1.3);
    return 0;
}
