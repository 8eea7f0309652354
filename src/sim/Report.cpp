/*
 * Turns one finished run into a folder of reports: CSV files, tab-separated data with a gnuplot
 * script, and a Markdown summary. WriteReport drives the work: the helpers above it build each
 * text in memory and Write puts it on disk. The data and script have to be in the plots folder
 * before RunGnuplot starts there, and the summary comes last because it says whether the plots
 * were made. KeyFigures and the summary share the timeline marks and the first purchases. Money
 * stays text where it is copied and becomes a double just for figures and plots.
 */
#include "sim/Report.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace bs {
namespace {

// std::to_chars gives the shortest text that reads back as the same double, so 600.0 becomes "600"
// and 0.1 stays "0.1". It ignores the locale, so the decimal sign is a point on any machine and
// cannot clash with the commas of a CSV row.
std::string Num(double value) {
  char buffer[64];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

// A plotted amount: a double is plenty for a picture; an empty amount is none.
std::string Plotted(const std::string& money) {
  // gnuplot skips a NaN point, whereas strtod would turn an empty text into 0 and draw it as a
  // real amount.
  if (money.empty()) return "NaN";
  char buffer[64];
  // Six significant digits: "1234567.89" is plotted as 1.23457e+06.
  std::snprintf(buffer, sizeof buffer, "%.6g", std::strtod(money.c_str(), nullptr));
  return buffer;
}

// A CSV field: quoted when it holds a comma, a quote or a line break.
std::string Field(const std::string& text) {
  if (text.find_first_of(",\"\n") == std::string::npos) return text;
  // The field is wrapped in quotes and each quote inside is doubled, so the name A, "B" comes out
  // as "A, ""B""".
  std::string out = "\"";
  for (char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

// Finds the sample taken at a given moment, or null when the run has none. The times are products
// of a frame number and a fraction of a second, so they are compared with a small tolerance
// instead of ==. The pointer refers into the timeline and must not outlive it.
const TimelineRow* RowAt(const std::vector<TimelineRow>& timeline, double seconds) {
  for (const TimelineRow& row : timeline)
    if (std::abs(row.seconds - seconds) < 1e-6) return &row;
  return nullptr;
}

bool Write(const std::filesystem::path& file, const std::string& text, std::string& error) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text;
  // Closing flushes what is still buffered, so a full disk shows in the stream state tested next.
  // A file that could not be opened fails the same test.
  out.close();
  if (!out) {
    error = "cannot write " + file.string();
    return false;
  }
  return true;
}

struct Mark {
  const char* label;
  double seconds;
};
// Each mark has to fall on a sampled moment, since RowAt does not interpolate: with a sample every
// 10 seconds 600 is found, but 605 never would be.
constexpr Mark kMarks[] = {{"10 min", 600}, {"1 h", 3600}, {"2 h", 7200}};

// Simulated minutes, not wall time: at 60 frames a second, 216000 frames make 60 minutes.
double Minutes(const SimResult& r) { return r.frames / 60.0 / 60.0; }

// The header and the rows are built separately, so a new column has to go into both at the same
// place. The wallet columns follow the order of kWallets, which is also the order in which the
// samples store them.
std::string TimelineCsv(const SimResult& r) {
  std::string s =
      "seconds,balance,tap_value,income_per_second,business_levels,financial_levels,"
      "treasure_levels";
  for (const char* w : kWallets) s += std::string(",wallet_") + w;
  s += ",safe_box,popups_seen,ads_watched\n";
  for (const TimelineRow& row : r.timeline) {
    s += Num(row.seconds) + "," + row.balance + "," + row.tapMoney + "," + row.income;
    for (int level : row.levels) s += "," + std::to_string(level);
    for (double w : row.wallets) s += "," + Num(w);
    s +=
        "," + row.safeBox + "," + std::to_string(row.popups) + "," + std::to_string(row.ads) + "\n";
  }
  return s;
}

std::string EventsCsv(const SimResult& r) {
  std::string s = "seconds,kind,catalogue,index,name,level,price,balance\n";
  for (const SimEvent& e : r.events) {
    // The index stays blank when it is negative and the level is filled for purchases only, so
    // each row still has eight fields. Just the name goes through Field, as it comes from the
    // game's data and may hold a comma.
    s += Num(e.seconds) + "," + e.kind + "," + e.catalogue + "," +
         (e.index >= 0 ? std::to_string(e.index) : std::string()) + "," + Field(e.name) + "," +
         (e.kind == "purchase" ? std::to_string(e.level) : std::string()) + "," + e.price + "," +
         e.balance + "\n";
  }
  return s;
}

// The first time each row of each catalogue got its first level.
std::map<std::pair<std::string, int>, const SimEvent*> FirstLevels(const SimResult& r) {
  // Events are in time order and try_emplace leaves an existing entry alone, so the earliest
  // purchase wins. The map holds pointers into r.events and is valid only while the result lives
  // unchanged.
  std::map<std::pair<std::string, int>, const SimEvent*> first;
  for (const SimEvent& e : r.events)
    if (e.kind == "purchase" && e.level == 1) first.try_emplace({e.catalogue, e.index}, &e);
  return first;
}

std::string PlotTemplate();

// Log scales need a value above zero; a series that never has one is drawn on a linear scale.
std::string PlotScript(double minutes, bool balanceAboveZero, bool incomeAboveZero,
                       bool anyPurchase) {
  std::string script = PlotTemplate();
  // Replaces the first occurrence only, which is enough for marks that stand once in the template.
  // A mark that is not found is passed over without an error, so the spelling here and in the
  // template must agree.
  auto put = [&](std::string_view mark, std::string_view text) {
    if (size_t at = script.find(mark); at != std::string::npos)
      script.replace(at, mark.size(), text);
  };
  put("@BALANCE_SCALE@",
      balanceAboveZero
          ? "set logscale y\n  set format y \"10^{%L}\"\n  set ylabel \"balance ($, log scale)\""
          : "set ylabel \"balance ($)\"");
  // Without a purchase there is nothing to take the rows' range from.
  put("@PURCHASE_RANGE@", anyPurchase ? "[-0.5:*]" : "[-0.5:27.5]");
  // The popups are counted by whole minutes, the last one perhaps cut short.
  put("@WHOLE_MINUTES@", Num(std::max(1.0, std::ceil(minutes - 1e-9))));
  // This mark stands in the template more than once, hence the loop; 9 is its length.
  // "@WHOLE_MINUTES@" has an underscore before MINUTES and so is not matched by it. The range is
  // kept at one second or more, because an axis from 0 to 0 has no width.
  for (size_t at; (at = script.find("@MINUTES@")) != std::string::npos;)
    script.replace(at, 9, Num(std::max(minutes, 1.0 / 60)));
  // Column 2 of timeline.tsv is the balance. In gnuplot 1/0 is an undefined value, so on a log
  // scale the rows at or below zero are left out while the others are drawn.
  put("@BALANCE@", balanceAboveZero ? "($2 > 0 ? $2 : 1/0)" : "2");
  put("@INCOME_SCALE@", incomeAboveZero ? "set logscale y2\n  set format y2 \"10^{%L}\"\n  set "
                                          "y2label \"income ($ per second, log scale)\""
                                        : "set y2label \"income ($ per second)\"");
  // Column 4 of timeline.tsv is the income, filtered in the same way as the balance.
  put("@INCOME@", incomeAboveZero ? "($4 > 0 ? $4 : 1/0)" : "4");
  return script;
}

// The marks between @ signs are filled in by PlotScript. The loop body runs twice in one gnuplot
// session, first for PNG and then for SVG, and settings persist between plots. Each plot therefore
// undoes its own scales, ranges, tics and key position at its end; a setting left behind would
// change the next plot, or the first one of the SVG round.
std::string PlotTemplate() {
  // Shared look: PNG through cairo for the README, SVG for zooming; every axis says its unit.
  return R"gp(set datafile separator "\t"
set grid
set key top left
set xlabel "simulated time (min)"
set xrange [0:@MINUTES@]
do for [kind in "png svg"] {
  if (kind eq "png") { set terminal pngcairo size 1000,600 font "Sans,11" } else { set terminal svg size 1000,600 font "Sans,11" }

  set output "balance.".kind
  set title "Balance"
  @BALANCE_SCALE@
  plot "timeline.tsv" using 1:@BALANCE@ with lines lw 2 title "balance"
  unset logscale y

  set output "tap_income.".kind
  set title "Tap value and income"
  set logscale y
  set format y "10^{%L}"
  set ylabel "tap value ($ per swipe, log scale)"
  @INCOME_SCALE@
  set y2tics
  set ytics nomirror
  plot "timeline.tsv" using 1:3 with steps lw 2 title "tap value ($ per swipe)" axes x1y1, \
       "timeline.tsv" using 1:@INCOME@ with steps lw 2 title "income ($ per second)" axes x1y2
  unset y2label
  unset y2tics
  unset logscale y2
  set format y2 "%g"
  set ytics mirror
  unset logscale y
  set format y "%g"

  set output "purchases.".kind
  set title "Purchases per catalogue"
  set ylabel "row of the catalogue (index, 0 = first)"
  set yrange @PURCHASE_RANGE@
  set offsets 0, 0, 0.5, 0
  set ytics 1
  plot "purchases.tsv" using 1:($2 == 0 ? $3 : 1/0) with points pt 7 ps 1.3 title "business (one point per level bought)", \
       "purchases.tsv" using 1:($2 == 1 ? $3 : 1/0) with points pt 5 ps 1.2 title "financial", \
       "purchases.tsv" using 1:($2 == 2 ? $3 : 1/0) with points pt 9 ps 1.5 title "treasure"
  set yrange [*:*]
  set offsets 0, 0, 0, 0
  set ytics autofreq

  set output "popups.".kind
  set title "Popups and rewarded videos per minute"
  set ylabel "count per minute of simulated time"
  set key top right
  set style fill solid 0.6
  set boxwidth 0.9 relative
  set yrange [0:*]
  set xrange [0:@WHOLE_MINUTES@]
  plot "minutes.tsv" using 1:2 with boxes title "popups seen", \
       "minutes.tsv" using 1:3 with linespoints pt 7 ps 0.4 title "rewarded videos watched"
  set yrange [*:*]
  set xrange [0:@MINUTES@]
  set key top left
  unset output
}
)gp";
}

}  // namespace

std::string ClockText(double seconds) {
  // Rounding to whole seconds comes before the split into hours, minutes and seconds, so 59.6
  // gives 0:01:00 and not 0:00:60. Negative times count as 0.
  const long s = std::lround(std::max(0.0, seconds));
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%ld:%02ld:%02ld", s / 3600, s / 60 % 60, s % 60);
  return buffer;
}

// Builds the list from the last sample, the samples at kMarks, the first purchases and the run's
// counters. Runs are compared by these names, so changing a text here changes the key of that
// figure.
std::vector<std::pair<std::string, double>> KeyFigures(const SimResult& r) {
  std::vector<std::pair<std::string, double>> figures;
  // Without a sample there is no end state, so these figures are left out instead of being given
  // as 0.
  if (!r.timeline.empty()) {
    const TimelineRow& last = r.timeline.back();
    figures.push_back({"balance at the end ($)", std::strtod(last.balance.c_str(), nullptr)});
    figures.push_back({"tap value at the end ($)", std::strtod(last.tapMoney.c_str(), nullptr)});
    figures.push_back({"income at the end ($/s)", std::strtod(last.income.c_str(), nullptr)});
    // The positions 0, 1 and 2 are business, financial and treasure, the same order as in the
    // header of TimelineCsv.
    figures.push_back({"business levels at the end", double(last.levels[0])});
    figures.push_back({"financial levels at the end", double(last.levels[1])});
    figures.push_back({"treasure levels at the end", double(last.levels[2])});
    for (size_t w = 0; w < kWallets.size(); ++w)
      figures.push_back({std::string(kWallets[w]) + " wallet at the end", last.wallets[w]});
  }
  for (const Mark& m : kMarks) {
    if (const TimelineRow* row = RowAt(r.timeline, m.seconds)) {
      figures.push_back({std::string("tap value at ") + m.label + " ($)",
                         std::strtod(row->tapMoney.c_str(), nullptr)});
      figures.push_back({std::string("income at ") + m.label + " ($/s)",
                         std::strtod(row->income.c_str(), nullptr)});
    }
  }
  const auto first = FirstLevels(r);
  for (const char* c : {"business", "financial", "treasure"})
    for (const auto& [key, e] : first)
      if (key.first == c) {
        figures.push_back({std::string("first ") + c + " level (s)", e->seconds});
        break;
      }
  const double minutes = Minutes(r);
  // A run of zero frames has no rates; the test also keeps the divisions below from dividing by
  // zero.
  if (minutes > 0) {
    figures.push_back({"popups per minute", r.popups / minutes});
    figures.push_back({"ads per hour", r.ads / (minutes / 60)});
  }
  return figures;
}

// Goes on after a failed file so that the others still get written, and returns the outcome of all
// steps together at the end.
bool WriteReport(const SimOptions& options, const SimResult& r, std::string& error) {
  bool ok = true;
  std::string problem;
  // Write fills problem before note runs, and note copies it to the caller's error for the first
  // failure only. Later failures overwrite problem but not the reason already reported.
  auto note = [&](bool written) {
    if (!written && ok) {
      ok = false;
      error = problem;
    }
  };
  const std::filesystem::path out = options.out;
  const std::filesystem::path plots = out / "plots";
  std::error_code ec;
  // This form reports through ec instead of throwing. The code is not looked at here, because a
  // folder that is missing makes the writes below fail with the file's path in the message.
  std::filesystem::create_directories(plots, ec);
  note(Write(out / "timeline.csv", TimelineCsv(r), problem));
  note(Write(out / "events.csv", EventsCsv(r), problem));

  std::string figures;
  for (const auto& [name, value] : KeyFigures(r)) figures += name + "\t" + Num(value) + "\n";
  note(Write(out / "figures.tsv", figures, problem));

  // What the plots read: plain numbers, one row a line.
  std::string timeline = "# minutes\tbalance\ttap value\tincome per second\n";
  for (const TimelineRow& row : r.timeline)
    timeline += Num(row.seconds / 60) + "\t" + Plotted(row.balance) + "\t" + Plotted(row.tapMoney) +
                "\t" + Plotted(row.income) + "\n";
  note(Write(plots / "timeline.tsv", timeline, problem));
  std::string purchases = "# minutes\tcatalogue (0 business, 1 financial, 2 treasure)\trow\n";
  bool anyPurchase = false;
  for (const SimEvent& e : r.events) {
    if (e.kind != "purchase") continue;
    anyPurchase = true;
    // These numbers are what the plot script compares column 2 with, so both have to change
    // together. Anything that is neither business nor financial is counted as treasure.
    const int c = e.catalogue == "business" ? 0 : e.catalogue == "financial" ? 1 : 2;
    purchases +=
        Num(e.seconds / 60) + "\t" + std::to_string(c) + "\t" + std::to_string(e.index) + "\n";
  }
  // gnuplot refuses a file without a single point; one out of every range keeps it drawing.
  purchases += "-1\t-1\t-1\n";
  note(Write(plots / "purchases.tsv", purchases, problem));
  // A started minute gets its own slot: 90 seconds give 1.5 and so 2 slots. Taking off 1e-9 keeps
  // a rounding error from turning exactly 60 minutes into 61, and a very short run still has one
  // slot.
  const int minutes = std::max(1, static_cast<int>(std::ceil(Minutes(r) - 1e-9)));
  std::vector<int> popups(minutes), ads(minutes);
  for (const SimEvent& e : r.events) {
    // An event on the very last frame belongs to the last slot: in a run of 60 seconds, one at
    // second 60 would get index 1, but the only slot is 0.
    const int m = std::min(minutes - 1, static_cast<int>(e.seconds / 60));
    if (e.kind == "popup") ++popups[m];
    if (e.kind == "ad") ++ads[m];
  }
  // Each row is placed at the middle of its minute, such as 3.5 for minute 3, so that the box
  // drawn there spans the minute from 3 to 4.
  std::string perMinute = "# minute (start)\tpopups seen\tads watched\n";
  for (int m = 0; m < minutes; ++m)
    perMinute += std::to_string(m) + ".5\t" + std::to_string(popups[m]) + "\t" +
                 std::to_string(ads[m]) + "\n";
  note(Write(plots / "minutes.tsv", perMinute, problem));
  // One amount above zero is enough for a log scale; PlotScript needs to know this before it picks
  // the axes.
  bool balanceAboveZero = false, incomeAboveZero = false;
  for (const TimelineRow& row : r.timeline) {
    balanceAboveZero |= std::strtod(row.balance.c_str(), nullptr) > 0;
    incomeAboveZero |= std::strtod(row.income.c_str(), nullptr) > 0;
  }
  note(Write(plots / "plots.gp",
             PlotScript(Minutes(r), balanceAboveZero, incomeAboveZero, anyPurchase), problem));
  std::string plotError;
  // By now the script and its three data files have been written. The result is kept, since the
  // summary words its plot section by it.
  const bool plotted = RunGnuplot(plots, "plots.gp", plotError);
  if (!plotted && ok) {
    ok = false;
    error = "the plots could not be made: " + plotError;
  }

  // summary.md
  std::ostringstream md;
  md << "# Economy simulation\n\n";
  // The command that repeats the run. An argument with a space, as in a date and time, is put in
  // single quotes so the shell keeps it as one.
  md << "`billstack-sim";
  for (const std::string& a : RunArguments(options))
    md << " " << (a.find(' ') != std::string::npos ? "'" + a + "'" : a);
  md << "`\n\n";
  md << "| | |\n|---|---|\n";
  md << "| simulated time | " << ClockText(r.frames / 60.0) << " (" << r.frames
     << " frames of 1/60 s) |\n";
  // Multiplying by 100, rounding and dividing by 100 keeps two decimals. For the last figure 1e8
  // is a million microseconds times that 100: 1.8 s for 216000 frames gives 833.3, rounded to 833
  // and shown as 8.33. The lower bounds avoid a division by zero.
  md << "| wall time | " << Num(std::round(r.wallSeconds * 100) / 100) << " s ("
     << Num(std::round(r.frames / 60.0 / std::max(r.wallSeconds, 1e-9))) << " x real time, "
     << Num(std::round(r.wallSeconds * 1e8 / std::max(r.frames, 1L)) / 100)
     << " µs per simulated frame) |\n";
  if (!r.timeline.empty()) {
    const TimelineRow& last = r.timeline.back();
    md << "| balance at the end | $" << last.balance << " |\n";
    md << "| tap value at the end | $" << last.tapMoney << " per swipe |\n";
    md << "| income at the end | $" << last.income << " per second |\n";
    md << "| levels bought | " << last.levels[0] << " business, " << last.levels[1]
       << " financial, " << last.levels[2] << " treasure |\n";
    md << "| wallets at the end |";
    for (size_t w = 0; w < kWallets.size(); ++w)
      md << (w ? ", " : " ") << kWallets[w] << " " << Num(last.wallets[w]);
    md << " |\n";
  }
  const double mins = Minutes(r);
  // The rate per minute keeps two decimals and the rate per hour one. The tiny lower bound avoids
  // dividing by zero for a run without frames.
  md << "| popups seen | " << r.popups << " ("
     << Num(std::round(r.popups / std::max(mins, 1e-9) * 100) / 100) << " per minute) |\n";
  md << "| rewarded videos watched | " << r.ads << " ("
     << Num(std::round(r.ads / std::max(mins / 60, 1e-9) * 10) / 10) << " per hour) |\n\n";

  md << "## Tap value and income\n\n| at | tap value ($ per swipe) | income ($ per second) | "
        "balance ($) |\n|---|---:|---:|---:|\n";
  for (const Mark& m : kMarks) {
    // A mark beyond the end of the run still gets its line, so the table has the same rows for
    // every run.
    if (const TimelineRow* row = RowAt(r.timeline, m.seconds))
      md << "| " << m.label << " | " << row->tapMoney << " | " << row->income << " | "
         << row->balance << " |\n";
    else
      md << "| " << m.label << " | not reached | not reached | not reached |\n";
  }

  md << "\n## Time to the first level of each row\n\n";
  const auto first = FirstLevels(r);
  for (const char* c : {"business", "financial", "treasure"}) {
    md << "### " << c << "\n\n";
    // The table head is written with the first row found, so a catalogue without purchases gets a
    // sentence instead of an empty table.
    bool any = false;
    for (const auto& [key, e] : first) {
      if (key.first != c) continue;
      if (!any) md << "| row | name | first level at | price |\n|---:|---|---:|---:|\n";
      any = true;
      md << "| " << key.second << " | " << e->name << " | " << ClockText(e->seconds) << " | $"
         << e->price << " |\n";
    }
    md << (any ? "\n" : "No row of this catalogue was bought.\n\n");
  }

  md << "## Plots\n\n";
  // The images are linked only when gnuplot succeeded; otherwise the summary gives the reason and
  // the command to try again by hand, as the data and script are meant to stay in the folder.
  if (plotted) {
    for (const char* p : {"balance", "tap_income", "purchases", "popups"})
      md << "![" << p << "](plots/" << p << ".png) ([SVG](plots/" << p << ".svg))\n\n";
  } else {
    md << "The plots could not be made: " << plotError << ". `plots/plots.gp` makes them "
       << "(`cd plots && gnuplot plots.gp`).\n\n";
  }
  md << "The data: `timeline.csv` (every 10 simulated seconds), `events.csv` (every purchase, "
        "unlock, popup, video, wheel choice and safe-box collection), `figures.tsv`.\n";
  note(Write(out / "summary.md", md.str(), problem));
  return ok;
}

// Starts gnuplot in a child process that changes to dir first, so the relative names in the script
// resolve there while the caller's own working directory stays as it was. Blocks until the child
// ends.
bool RunGnuplot(const std::filesystem::path& dir, const std::string& script, std::string& error) {
  const pid_t pid = fork();
  if (pid < 0) {
    error = "cannot start gnuplot";
    return false;
  }
  if (pid == 0) {
    // No shell: the folder's name is never read as a command.
    if (chdir(dir.c_str()) != 0) _exit(126);
    // Its notes (an axis with one value widened) go to a log beside the plots.
    const int log = open("gnuplot.log", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // If the log cannot be opened, gnuplot keeps the inherited stderr and still runs.
    if (log >= 0) dup2(log, STDERR_FILENO);
    // On success execlp does not return, so the next line is reached only when gnuplot could not
    // be started. The name is looked up in PATH.
    execlp("gnuplot", "gnuplot", script.c_str(), static_cast<char*>(nullptr));
    // _exit skips the exit handlers and stream buffers copied from the parent, which would
    // otherwise be run or flushed twice. The parent reads 127 as gnuplot not found.
    _exit(127);
  }
  int status = 0;
  // A signal can interrupt the wait before the child has ended, in which case it is simply
  // repeated.
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
  if (WIFEXITED(status) && WEXITSTATUS(status) == 127)
    error = "gnuplot is not installed (Debian package gnuplot-nox)";
  else
    error = "gnuplot failed on " + (dir / script).string() + " (see gnuplot.log there)";
  return false;
}

}  // namespace bs
