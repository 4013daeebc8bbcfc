/*
 * Parses a MatPower case file into its baseMVA and its named numeric matrices, and solves the
 * case's power flow on its own so tests can check exported data. The constructor scans the lines
 * once, opening a matrix at a "name = [" line and closing it at "];". solve then reads the bus,
 * gen and branch matrices, builds the bus admittance matrix and the net injections, and runs
 * Newton-Raphson on them. solve throws std::out_of_range when any of the three matrices, or a bus
 * number that a gen or branch row refers to, is missing.
 */
#ifndef OHMIX_MATPOWER_CASE_READER_H
#define OHMIX_MATPOWER_CASE_READER_H

#include <cmath>
#include <complex>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

// A MatPower case file read back on its own terms: its base and matrices, and
// its power flow solved as the MatPower case format models it (tap and shift at the
// from end, charging at both ends, Gs + jBs in MW and Mvar at 1 pu).
struct MatPowerCase {
    using Rows = std::vector<std::vector<double>>;
    double baseMVA = 0.0;
    // Each matrix keeps its rows in file order; a name seen twice appends to the same rows.
    std::map<std::string, Rows> matrices;  // "bus", "gen", "branch", ...

    explicit MatPowerCase(const QString& path)
    {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        const QStringList lines = QString::fromLatin1(file.readAll()).split('\n');
        const QRegularExpression opening("^(\\w+) = \\[$");
        Rows* open = nullptr;
        for (const QString& line : lines) {
            // Everything from the first % on is a comment and is dropped before the line is
            // matched.
            const QString text = line.section('%', 0, 0).trimmed();
            if (text.startsWith("baseMVA = ")) {
                // mid(10) drops the prefix and chopped(1) drops the closing semicolon, so "baseMVA
                // = 100;" gives 100.
                baseMVA = text.mid(10).chopped(1).toDouble();
            } else if (const auto start = opening.match(text); start.hasMatch()) {
                open = &matrices[start.captured(1).toStdString()];
            } else if (text == "];") {
                open = nullptr;
            } else if (open && !text.isEmpty()) {
                std::vector<double> row;
                // Row-ending semicolons are removed and the numbers are split on spaces; a token
                // that does not parse becomes 0.
                for (const QString& number : QString(text).remove(';').split(' ', Qt::SkipEmptyParts))
                    row.push_back(number.toDouble());
                open->push_back(row);
            }
        }
    }

    // Bus number -> (magnitude, angle in radians) of the Newton-Raphson
    // solution, to a mismatch of 1e-12 pu (a finite-difference Jacobian is
    // ample for a few buses).
    std::map<int, std::complex<double>> solve() const
    {
        using C = std::complex<double>;
        const Rows& bus = matrices.at("bus");
        const std::size_t n = bus.size();
        std::map<int, std::size_t> index;
        for (std::size_t k = 0; k < n; ++k)
            index[int(bus[k][0])] = k;
        std::vector<std::vector<C>> Y(n, std::vector<C>(n));
        std::vector<C> S(n);
        std::vector<double> Vm(n), Va(n);
        for (std::size_t k = 0; k < n; ++k) {
            // Gs and Bs are in MW and Mvar at 1 pu, so dividing by baseMVA gives the shunt
            // admittance in pu; the load Pd + jQd is subtracted from the injection.
            Y[k][k] += C(bus[k][4], bus[k][5]) / baseMVA;
            S[k] -= C(bus[k][2], bus[k][3]) / baseMVA;
            // The starting point is the bus row's Vm and Va, with the angle turned from degrees
            // into radians.
            Vm[k] = bus[k][7];
            Va[k] = bus[k][8] * M_PI / 180.0;
        }
        for (const std::vector<double>& g : matrices.at("gen")) {
            // Generators with a status of 0 or below are skipped; each in-service one adds Pg +
            // jQg and sets its bus magnitude to Vg, and the last one at a bus wins.
            if (g[7] <= 0)
                continue;
            const std::size_t k = index.at(int(g[0]));
            S[k] += C(g[1], g[2]) / baseMVA;
            Vm[k] = g[5];
        }
        for (const std::vector<double>& br : matrices.at("branch")) {
            if (br[10] <= 0)
                continue;
            const std::size_t f = index.at(int(br[0])), t = index.at(int(br[1]));
            const C ys = 1.0 / C(br[2], br[3]);
            // A tap ratio of 0 means 1, and the shift angle in degrees makes the ratio complex:
            // tap 1.05 at 0 degrees divides the from-end self admittance by 1.1025.
            const C tap = std::polar(br[8] == 0.0 ? 1.0 : br[8], br[9] * M_PI / 180.0);
            // Half of the total charging Br goes on each end.
            const C ytt = ys + C(0.0, br[4] / 2.0);
            Y[f][f] += ytt / std::norm(tap);
            Y[f][t] -= ys / std::conj(tap);
            Y[t][f] -= ys / tap;
            Y[t][t] += ytt;
        }
        // Unknowns: the angles of all but the reference bus, the magnitudes
        // of the load buses; equations: P there, Q at the load buses.
        std::vector<std::pair<std::size_t, bool>> unknowns;  // (bus, is magnitude)
        // Angle unknowns come first, one for every bus whose type is not 3 (reference), then
        // magnitude unknowns for type 1 (load) buses, so a load bus appears twice and each vector
        // index is the matching Jacobian column.
        for (std::size_t k = 0; k < n; ++k)
            if (bus[k][1] != 3)
                unknowns.push_back({k, false});
        for (std::size_t k = 0; k < n; ++k)
            if (bus[k][1] == 1)
                unknowns.push_back({k, true});
        const auto mismatch = [&](const std::vector<double>& m, const std::vector<double>& a) {
            std::vector<double> f;
            for (const auto& [k, magnitude] : unknowns) {
                C injected = 0.0;
                for (std::size_t j = 0; j < n; ++j)
                    injected += Y[k][j] * std::polar(m[j], a[j]);
                // The complex power drawn in at bus k is V_k times the conjugate of the row's
                // current, minus the specified injection; an angle unknown takes the P residual
                // and a magnitude unknown the Q residual.
                const C s = std::polar(m[k], a[k]) * std::conj(injected) - S[k];
                f.push_back(magnitude ? s.imag() : s.real());
            }
            return f;
        };
        // Adds d to the magnitude or to the angle of the bus behind unknown u, as the unknown's
        // flag says.
        const auto shift = [&](std::vector<double>& m, std::vector<double>& a, std::size_t u,
                               double d) { (unknowns[u].second ? m : a)[unknowns[u].first] += d; };
        const std::size_t u = unknowns.size();
        // At most 30 iterations; if the largest residual is still not below 1e-12, the last
        // iterate is returned as it is.
        for (int iteration = 0; iteration < 30; ++iteration) {
            std::vector<double> f = mismatch(Vm, Va);
            double largest = 0.0;
            for (double v : f)
                largest = std::max(largest, std::abs(v));
            if (largest < 1e-12)
                break;
            // Column u of each row holds the right-hand side -f, so the elimination carries it
            // along with the matrix.
            std::vector<std::vector<double>> J(u, std::vector<double>(u + 1));
            for (std::size_t c = 0; c < u; ++c) {
                std::vector<double> m = Vm, a = Va;
                // A forward difference with a step of 1e-7 on one unknown gives column c of the
                // Jacobian.
                shift(m, a, c, 1e-7);
                const std::vector<double> g = mismatch(m, a);
                for (std::size_t r = 0; r < u; ++r)
                    J[r][c] = (g[r] - f[r]) / 1e-7;
            }
            for (std::size_t r = 0; r < u; ++r)
                J[r][u] = -f[r];
            // Gaussian elimination with partial pivoting, then back substitution.
            for (std::size_t c = 0; c < u; ++c) {
                std::size_t pivot = c;
                for (std::size_t r = c + 1; r < u; ++r)
                    if (std::abs(J[r][c]) > std::abs(J[pivot][c]))
                        pivot = r;
                std::swap(J[c], J[pivot]);
                for (std::size_t r = c + 1; r < u; ++r) {
                    const double factor = J[r][c] / J[c][c];
                    for (std::size_t k = c; k <= u; ++k)
                        J[r][k] -= factor * J[c][k];
                }
            }
            // Back substitution runs from the last row up, so J[k][u] for k > c already holds a
            // solved step; each step is applied to Vm or Va as soon as it is solved.
            for (std::size_t c = u; c-- > 0;) {
                double x = J[c][u];
                for (std::size_t k = c + 1; k < u; ++k)
                    x -= J[c][k] * J[k][u];
                J[c][u] = x / J[c][c];
                shift(Vm, Va, c, J[c][u]);
            }
        }
        std::map<int, std::complex<double>> solution;
        for (const auto& [number, k] : index)
            solution[number] = C(Vm[k], Va[k]);
        return solution;
    }
};

#endif
