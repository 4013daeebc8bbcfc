// A program outside the project: reads PTI version 23 raw cases through the
// installed rawcase library and writes them back.
//
// Usage: outside_case_copier <number of buses> [raw file...]
// Generates a case with the given number of buses, reads it, writes it, reads
// the written text again and checks that both reads agree; then does the same
// for each raw file named. Exits 0 when every check holds.

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include <rawcase/rawcase.h>

namespace {

struct Case {
    std::vector<PTIBus> buses;
    std::vector<PTIGenerator> gens;
    std::vector<PTIBranch> branches;
    std::vector<PTITransformerAdjustment> adjustments;
    std::vector<PTIAreaInterchange> areas;
    std::vector<PTITwoTerminalDC> dcLines;
    std::vector<PTISwitchedShunt> shunts;
    std::vector<std::string> header;
    double base = 0.0;

    void read(const std::string& text)
    {
        std::istringstream in(text);
        // Each Case in this file is read once, so PTIParse fills the empty vectors and zero base
        // it starts with.
        PTIParse(in, buses, gens, branches, adjustments, areas, dcLines, shunts, header, base);
    }

    std::string write() const
    {
        std::ostringstream out;
        PTIPrint(out, buses, gens, branches, adjustments, areas, dcLines, shunts, header, base);
        return out.str();
    }
};

// Counts failed checks without stopping, so every check runs; main exits with 1 when this is above
// zero.
int Failures = 0;

void Check(bool ok, const std::string& what)
{
    if (!ok) {
        std::cerr << "FAILED: " << what << "\n";
        ++Failures;
    }
}

// The attribute lets the compiler check each call's arguments against its printf-style format.
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Format(const char* format, ...)
{
    char buffer[512];
    va_list args;
    va_start(args, format);
    // vsnprintf writes at most 511 characters and a terminating null into the buffer, so the
    // returned string is always terminated.
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    return buffer;
}

// A raw case in the layout of typical PTI v23 files: a ring of buses with
// cross ties, a generator at every tenth bus (some referring to their bus by
// quoted name), transformers with adjustments, two areas, one DC line and
// switched shunts.
std::string GenerateCase(int busCount)
{
    std::string text = " 0   100.00     / GENERATED CASE\n RING NETWORK\n FOR READING\n";
    // Bus 1 is of type 3, every tenth bus of type 2 and the rest of type 1; for bus 20 the
    // computed fields are 2, 9.0, 0.0, 0.0, 0.0, 1, 1.01000, -2.0000, 'B20       ', 138, 1.
    for (int i = 1; i <= busCount; ++i)
        text += Format("%7d,%2d,%10.3f,%10.3f,%10.3f,%10.3f,%4d,%7.5f,%9.4f,'B%-9d',%8.4f,%4d\n",
                       i, i == 1 ? 3 : (i % 10 == 0 ? 2 : 1), (i % 7) * 1.5, (i % 5) * 0.7,
                       0.0, i % 50 == 0 ? 10.0 : 0.0, i % 2 + 1, 1.0 + (i % 9) * 0.005,
                       -(i % 360) * 0.1, i, 138.0, i % 4 + 1);
    text += "0 / END OF BUS DATA, BEGIN GENERATOR DATA\n";
    for (int i = 10; i <= busCount; i += 10) {
        // Buses that are multiples of 20 are given by quoted name, padded like the bus records, so
        // bus 20 appears as 'B20       '; CheckGeneratedCase expects the second generator to come
        // back as bus 20.
        const std::string bus = i % 20 == 0 ? Format("'B%-9d'", i) : Format("%d", i);
        text += Format("%s,'1 ',%10.3f,%10.3f,%10.3f,%10.3f,%7.5f,%6d,%10.3f,0.0,1.0,0.0,0.0,"
                       "1.0,1,100.0,%10.3f,%10.3f\n",
                       bus.c_str(), 50.0 + i % 30, 10.0, 99.0, -99.0, 1.02, 0, 100.0, 250.0, 0.0);
    }
    text += "0 / END OF GENERATOR DATA, BEGIN BRANCH DATA\n";
    for (int i = 1; i <= busCount; ++i) {
        // The modulo closes the ring: with 250 buses, bus 250 links back to bus 1.
        const int j = i % busCount + 1;
        // Only every hundredth branch gets a nonzero ratio, 0.975; the adjustment records below
        // name the same bus pairs.
        const double ratio = i % 100 == 0 ? 0.975 : 0.0;
        text += Format("%7d,%7d,'1 ',%9.5f,%9.5f,%9.5f,%7.2f,%7.2f,%7.2f,%7.5f,%7.3f,0,0,0,0,1\n",
                       i, j, 0.001 * (i % 11 + 1), 0.01 * (i % 13 + 1), 0.02, 100.0, 120.0,
                       150.0, ratio, 0.0);
        // Cross ties with circuit '2 ' run from every third bus to the bus seven ahead, and are
        // left out where that bus would lie past the last one.
        if (i % 3 == 0 && i + 7 <= busCount)
            text += Format("%7d,%7d,'2 ',0.002,0.03,0.0,0,0,0,0,0,0,0,0,0,1\n", i, i + 7);
    }
    text += "0 / END OF BRANCH DATA, BEGIN TRANSFORMER ADJUSTMENT DATA\n";
    // Each adjustment names bus i and i % busCount + 1, the same pair as the ring branch given
    // ratio 0.975.
    for (int i = 100; i <= busCount; i += 100)
        text += Format("%6d,%6d,1,%6d,1.1,0.9,1.05,0.95,0.00625,0\n", i, i % busCount + 1, i);
    text += "0 / END OF TRANSFORMER ADJUSTMENT DATA, BEGIN AREA DATA\n"
            "   1,      1,     0.0,  10.000,'AREA ONE  '\n"
            "   2,     10,    50.0,   5.000,'AREA TWO  '\n"
            "0 / END OF AREA DATA, BEGIN TWO-TERMINAL DC DATA\n"
            "   1,1,  5.0,  100.0,  500.0,  400.0,  0.0,  0.0,'R'\n"
            "   2,2, 20.0,  5.0, 0.1, 2.0, 230.0, 0.9, 1.0, 1.2, 0.8, 0.00625\n"
            "   3,2, 25.0, 15.0, 0.2, 3.0, 220.0, 0.95, 1.05, 1.3, 0.7, 0.00625\n"
            "0 / END OF TWO-TERMINAL DC DATA, BEGIN SWITCHED SHUNT DATA\n";
    // One record at every fiftieth bus; CheckGeneratedCase expects the first to be read with two
    // blocks.
    for (int i = 50; i <= busCount; i += 50)
        text += Format("%6d,1,1.05,0.95,0,1.0,%7.2f,2,%6.2f,3,%6.2f\n", i, 20.0, 10.0, 5.0);
    text += "0 / END OF SWITCHED SHUNT DATA\n";
    return text;
}

// Reads text, writes it back, reads the written text and compares.
void CopyAndCompare(const std::string& name, const std::string& text)
{
    // The first write is the reference: the second read must match the first read in header,
    // counts and base, and writing it again must give the same text.
    Case first;
    first.read(text);
    const std::string written = first.write();
    Case second;
    second.read(written);
    Check(second.header == first.header, name + ": header lines");
    Check(second.buses.size() == first.buses.size() && second.gens.size() == first.gens.size() &&
              second.branches.size() == first.branches.size() &&
              second.adjustments.size() == first.adjustments.size() &&
              second.areas.size() == first.areas.size() &&
              second.dcLines.size() == first.dcLines.size() &&
              second.shunts.size() == first.shunts.size(),
          name + ": record counts");
    // Text is compared only after one round trip, since the input need not be in PTIPrint's own
    // layout.
    Check(second.write() == written, name + ": written twice the same");
    Check(second.base == first.base, name + ": base");
    std::cout << name << ": " << first.buses.size() << " buses, " << first.gens.size()
              << " generators, " << first.branches.size() << " branches copied\n";
}

void CheckGeneratedCase(int busCount)
{
    const std::string text = GenerateCase(busCount);
    Case c;
    c.read(text);
    Check(c.base == 100.0, "generated: base");
    Check(static_cast<int>(c.buses.size()) == busCount, "generated: bus count");
    Check(static_cast<int>(c.gens.size()) == busCount / 10, "generated: generator count");
    Check(c.header.size() == 10, "generated: header lines");
    // The second generator is the one at bus 20, written by name, so an I() of 20 shows the name
    // was turned into its number.
    Check(!c.gens.empty() && c.gens[1].I() == 20, "generated: generator bus by name");
    // BName2BNum, from the rawcase header, is expected to hold one entry per generated bus name.
    Check(BName2BNum.size() == static_cast<std::size_t>(busCount), "generated: bus names");
    Check(c.dcLines.size() == 1 && c.dcLines[0].IPI() == 3, "generated: DC line");
    Check(!c.shunts.empty() && c.shunts[0].noBlocks() == 2, "generated: shunt blocks");
    // The last bus's angle was written as -(busCount % 360) * 0.1, so adding that amount back
    // should give zero; with 500 buses it is -14.0.
    Check(!c.buses.empty() && std::fabs(c.buses.back().VA() + (busCount % 360) * 0.1) < 1e-9,
          "generated: last bus angle");
    CopyAndCompare("generated case", text);
}

std::string ReadFile(const char* path)
{
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::cerr << "usage: outside_case_copier <number of buses> [raw file...]\n";
        return 2;
    }
    // The generated case always runs first; each named file then gets only the round-trip checks
    // of CopyAndCompare.
    CheckGeneratedCase(std::atoi(argv[1]));
    for (int k = 2; k < argc; ++k) {
        const std::string text = ReadFile(argv[k]);
        // An empty or unreadable file records a failure but still goes through CopyAndCompare.
        Check(!text.empty(), std::string(argv[k]) + ": readable");
        CopyAndCompare(argv[k], text);
    }
    return Failures == 0 ? 0 : 1;
}
