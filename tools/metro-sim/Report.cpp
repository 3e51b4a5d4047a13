/*
 * Turns the records of a finished run into a table of income by source, a text summary and an SVG
 * chart. The three writers are independent and keep no state, so they can be called in any order.
 * The summary and the chart build their whole text in memory and write it at the end; the summary
 * prints the same text to the console. Times come in two kinds that must not be mixed: game time
 * in seconds, which includes the spans away, and time played, in seconds for purchases and in
 * hours for opened lines.
 */
#include "Report.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>

#include "SimCommon.h"
#include "network/LineCatalog.h"

namespace sim {

void Report::Sources(const std::string& file, const Ledger& ledger) {
    std::ofstream out(file);
    out << "period";
    for (const char* n : Ledger::kNames) out << "," << n;
    out << "\n";
    // Entry 0 of the weeks is the first day alone, so entry 1 is the first full week and starts at
    // day 1.
    for (size_t w = 0; w < ledger.weeks.size(); ++w) {
        out << (w == 0 ? std::string("first day") : "week " + std::to_string(w));
        for (double v : ledger.weeks[w]) out << "," << Num(v);
        out << "\n";
    }
}

void Report::Summary(const std::string& file, const Options& opt, const std::vector<std::pair<int, double>>& opened,
                     const std::vector<double>& openedPlayed, const std::vector<std::pair<double, double>>& purchases,
                     const Ledger& ledger, const std::vector<SessionLog>& sessions) {
    std::ostringstream o;
    o << "command: " << opt.command << "\n";
    o << "player: " << opt.player << ", " << Num(opt.days) << " days, seed " << opt.seed << "\n";
    o << "first purchase: " << (purchases.empty() ? std::string("never") : Num(purchases.front().second) + " s of play")
      << "\n";
    // The sum is zero when nothing was earned in that span; the checks on it below print 0 %
    // instead of dividing by zero.
    double all = 0;
    for (double v : ledger.firstMinutes) all += v;
    const double idle = ledger.firstMinutes[Ledger::Connections] + ledger.firstMinutes[Ledger::Rent];
    o << "income per second (connections, rent) in the first 3 minutes of play: " << Num(all > 0 ? 100 * idle / all : 0)
      << " % of all income (";
    for (int k = 0; k < Ledger::kSources; ++k)
        o << (k ? ", " : "") << Ledger::kNames[k] << " "
          << Num(all > 0 ? 100 * ledger.firstMinutes[static_cast<size_t>(k)] / all : 0) << " %";
    o << ")\n";
    // Longest stretch of the first hour of play without a purchase.
    double gap = 0, last = 0, lastPlayed = 0;
    // The early break relies on purchases being in order of seconds played. Since the last
    // purchase starts at 0, the wait before the first one counts too: purchases at 60, 600 and
    // 1500 s give stretches of 60, 540 and 900 s.
    for (auto& p : purchases) {
        if (p.second > 3600) break;
        gap = std::max(gap, p.second - last);
        last = p.second;
    }
    for (auto& p : purchases) lastPlayed = std::max(lastPlayed, p.second);
    // The loop leaves out the stretch that runs into the end of the hour. If the last purchase
    // within the hour was at 1500 s and a later one came at 4000 s, the tail is 3600 - 1500 = 2100
    // s, printed as 35 min. Without any purchase the whole hour counts.
    if (lastPlayed > 3600 || purchases.empty()) gap = std::max(gap, 3600 - last);
    o << "longest stretch without a purchase in the first hour of play: " << Num(gap / 60) << " min\n";
    long flood = 0;
    for (auto& l : sessions) flood = std::max(flood, l.firstMinute);
    o << "most purchases in a session's first minute: " << flood << " (" << sessions.size() << " sessions)\n";
    // A return after a night away: the first session of each day after the first.
    long returns = 0, empty = 0;
    // Compares day numbers, not the length of the break: starts at 80000 s and 90000 s fall on
    // days 0 and 1, so the second counts as a return. The list must be in order of start.
    for (size_t k = 1; k < sessions.size(); ++k)
        if (std::floor(sessions[k].start / 86400) > std::floor(sessions[k - 1].start / 86400)) {
            ++returns;
            empty += sessions[k].bought == 0 ? 1 : 0;
        }
    o << "returns after a night that bought nothing: " << empty << " of " << returns << "\n";
    // Hours of play per line, in the order they opened.
    std::vector<std::pair<double, int>> byTime;
    // The two lists are matched by index, so whoever records an opening must append to both; a
    // missing entry reads as 0 hours.
    for (size_t k = 0; k < opened.size(); ++k)
        byTime.push_back({k < openedPlayed.size() ? openedPlayed[k] : 0, opened[k].first});
    std::sort(byTime.begin(), byTime.end());
    int shorter = 0;
    double before = -1;
    o << "lines opened: " << byTime.size() << " of " << kLineCount << "\n";
    for (size_t k = 1; k < byTime.size(); ++k) {
        double took = byTime[k].first - byTime[k - 1].first;
        // Lines opened at 0 h of play give no fair interval to compare with. For openings at 0, 2,
        // 5 and 7 h the intervals are 2, 3 and 2 h: the 3 passes against 0.95 * 2, and the last 2
        // is under 0.95 * 3 = 2.85, so one line is counted.
        if (byTime[k - 1].first > 0 && before >= 0 && took < 0.95 * before) ++shorter;
        if (byTime[k - 1].first > 0 || k == 1) before = took;
        o << "  " << LineEnumName(static_cast<Line>(byTime[k].second)) << ": " << Num(byTime[k].first) << " h of play, "
          << Num(took) << " h after the line before\n";
    }
    o << "lines that took under 95 % of the hours of the line before: " << shorter << "\n";
    if (static_cast<int>(opened.size()) >= kLineCount) {
        // Days are printed from 1: 200000 s is 2.3 days in, which is day 3.
        double t = 0;
        for (auto& e : opened) t = std::max(t, e.second);
        o << "last line: day " << Num(std::floor(t / 86400) + 1) << ", " << Num(byTime.back().first) << " h of play\n";
    } else {
        o << "last line: not within the run\n";
    }
    o << "largest share of one source in a whole week after the first day:";
    double worst = 0;
    std::string which;
    for (size_t w = 1; w < ledger.weeks.size(); ++w) {
        // Week w ends at day 1 + 7w. In a run of 10 days week 1 ends at day 8 and counts, while
        // week 2 would end at day 15 and stops the loop. The extra second absorbs rounding in the
        // number of days.
        if (86400.0 + static_cast<double>(w) * 7 * 86400 > opt.days * 86400 + 1) break;  // a week the run cut short
        double sum = 0;
        for (double v : ledger.weeks[w]) sum += v;
        for (int k = 0; k < Ledger::kSources; ++k)
            if (sum > 0 && ledger.weeks[w][static_cast<size_t>(k)] / sum > worst) {
                worst = ledger.weeks[w][static_cast<size_t>(k)] / sum;
                which = std::string(Ledger::kNames[k]) + " in week " + std::to_string(w);
            }
    }
    o << " " << (which.empty() ? std::string("none (the run is shorter)") : Num(100 * worst) + " % (" + which + ")")
      << "\n";
    std::ofstream(file) << o.str();
    std::cout << o.str();
}

void Report::Chart(const std::string& file, const std::vector<Sample>& samples,
                   const std::vector<std::pair<int, double>>& opened, const Options& opt) {
    const double W = 1200, H = 720, L = 90, R = 40, T = 60, B = 300;  // plot box of the upper chart
    // Keeps the division in X defined for a run of zero days.
    const double days = std::max(opt.days, 1e-9);
    // Maps game seconds to the 1070 units between the margins: in a run of 10 days, day 5 lands at
    // 90 + 535 = 625.
    auto X = [&](double t) { return L + (W - L - R) * (t / 86400.0) / days; };
    double lo = 1, hi = 10;
    for (auto& s : samples)
        for (double v : {s.money, s.income, s.passengers, s.rentIncome})
            if (v > 0) hi = std::max(hi, v);
    // The top of the scale is the next whole power of ten. A peak of 5e7 gives 8, so 1e4 is drawn
    // halfway up, at 300 - 240 * 4 / 8 = 180. Because the peak starts at 10 this is at least 1 and
    // Y can divide by it.
    double lhi = std::ceil(std::log10(hi));
    // Values of 1 or less, zero and negatives included, sit on the base line, which keeps them
    // away from the logarithm.
    auto Y = [&](double v) { return v <= lo ? B : B - (B - T) * std::log10(v) / lhi; };
    std::ostringstream o;
    o << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << W << "\" height=\"" << H << "\" viewBox=\"0 0 " << W
      << " " << H
      << "\" font-family=\"sans-serif\" font-size=\"13\">\n<rect width=\"100%\" height=\"100%\" fill=\"#FFFFFF\"/>\n";
    o << "<text x=\"" << L << "\" y=\"30\" font-size=\"18\" font-weight=\"bold\">metro-sim, " << opt.player
      << " player: " << Num(opt.days) << " days";
    if (opt.player == "greedy") o << ", " << Num(opt.touchHours) << " h of touching a day";
    o << "</text>\n";
    // Widens the label step as the scale grows: a top of 25 labels every second power of ten.
    for (int e = 0; e <= lhi; e += std::max(1, static_cast<int>(lhi) / 10)) {
        double y = B - (B - T) * e / lhi;
        o << "<line x1=\"" << L << "\" x2=\"" << W - R << "\" y1=\"" << y << "\" y2=\"" << y
          << "\" stroke=\"#E3E7EE\"/>"
          << "<text x=\"" << L - 8 << "\" y=\"" << y + 4 << "\" text-anchor=\"end\">1e" << e << "</text>\n";
    }
    // Keeps the day labels to about fifteen: 40 days give a step of 3.
    const int dayStep = std::max(1, static_cast<int>(std::ceil(days / 15)));
    for (int d = 0; d <= static_cast<int>(days); d += dayStep)
        o << "<line x1=\"" << X(d * 86400.0) << "\" x2=\"" << X(d * 86400.0) << "\" y1=\"" << T << "\" y2=\"" << H - 60
          << "\" stroke=\"#F0F2F6\"/><text x=\"" << X(d * 86400.0) << "\" y=\"" << H - 40
          << "\" text-anchor=\"middle\">" << d << "</text>\n";
    o << "<text x=\"" << (L + W - R) / 2 << "\" y=\"" << H - 18 << "\" text-anchor=\"middle\">game days</text>\n";
    struct Series {
        const char* name;
        const char* color;
        std::function<double(const Sample&)> v;
    };
    // One table feeds both the curves and the legend, so a new series needs only a row here;
    // legend entries stand 260 units apart.
    std::vector<Series> series = {{"money", "#E0A100", [](const Sample& s) { return s.money; }},
                                  {"income per second (playing)", "#229C8A", [](const Sample& s) { return s.income; }},
                                  {"passengers", "#4A98E6", [](const Sample& s) { return s.passengers; }},
                                  {"rent income per second", "#E35D4F", [](const Sample& s) { return s.rentIncome; }}};
    int k = 0;
    for (auto& se : series) {
        o << "<polyline fill=\"none\" stroke=\"" << se.color << "\" stroke-width=\"2\" points=\"";
        for (auto& s : samples) o << X(s.t) << "," << Y(se.v(s)) << " ";
        o << "\"/>\n<rect x=\"" << L + 10 + 260 * k << "\" y=\"" << T - 18 << "\" width=\"14\" height=\"4\" fill=\""
          << se.color << "\"/><text x=\"" << L + 30 + 260 * k << "\" y=\"" << T - 12 << "\">" << se.name << "</text>\n";
        ++k;
    }
    // Lower chart: lines opened, as steps, with the opening times.
    const double T2 = B + 40, B2 = H - 70;
    auto Y2 = [&](double n) { return B2 - (B2 - T2) * n / 26.0; };
    o << "<text x=\"" << L - 8 << "\" y=\"" << Y2(26) + 4 << "\" text-anchor=\"end\">26</text><text x=\"" << L - 8
      << "\" y=\"" << Y2(0) + 4 << "\" text-anchor=\"end\">0</text><text x=\"" << L + 10 << "\" y=\"" << T2 - 8
      << "\">lines opened</text>\n<polyline fill=\"none\" stroke=\"#8652A1\" stroke-width=\"2\" points=\"" << X(0)
      << "," << Y2(0) << " ";
    std::vector<double> times;
    for (auto& e : opened) times.push_back(e.second);
    std::sort(times.begin(), times.end());
    // Two points at the same x, one at the old count and one at the new, draw the vertical riser;
    // the line to the next opening is then level. The times must be sorted for this.
    for (size_t j = 0; j < times.size(); ++j)
        o << X(times[j]) << "," << Y2(static_cast<double>(j)) << " " << X(times[j]) << ","
          << Y2(static_cast<double>(j + 1)) << " ";
    o << X(days * 86400) << "," << Y2(static_cast<double>(times.size())) << "\"/>\n";
    // The circle's height comes from the position of its time in the sorted list, as the openings
    // themselves may be in another order. Lines opened at the same moment share the lowest step of
    // that riser.
    for (auto& e : opened)
        o << "<circle cx=\"" << X(e.second) << "\" cy=\""
          << Y2(static_cast<double>(std::lower_bound(times.begin(), times.end(), e.second) - times.begin() + 1))
          << "\" r=\"3\" fill=\"#8652A1\"><title>" << LineEnumName(static_cast<Line>(e.first)) << " "
          << Duration(e.second) << "</title></circle>\n";
    o << "</svg>\n";
    std::ofstream(file) << o.str();
}

}  // namespace sim
