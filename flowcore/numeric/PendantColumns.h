// Columns of the interior point's reduced Newton matrix that hang on one
// other column alone, and their elimination in closed form.
//
// A pendant column k takes part in no equality, and each inequality row it
// takes part in holds it and one partner column j only (an epigraph's
// variable above the segments of its term's curve). In the Newton matrix it
// then couples with j alone:
//   | m_kk  m_kj | | dx_k |   | r_k |        m_kk = b + sum_i u_i
//   | m_kj  m_jj | | dx_j | = | r_j |        m_kj = sum_i u_i q_i
// with w_i the weight z_i / s_i of its row i (coefficients a_ik, a_ij),
// u_i = w_i a_ik^2, q_i = a_ij / a_ik, and b its own diagonal (curvature,
// bound terms, proximal term). Its rows add sum_i u_i q_i^2 to m_jj; with
// dx_k eliminated they add the Schur complement instead,
//   sum_i u_i q_i^2 - m_kj^2 / m_kk
//     = (sum_{i<l} u_i u_l (q_i - q_l)^2 + b sum_i u_i q_i^2) / m_kk,
// which the right-hand form gives without cancellation: where one row's
// weight outgrows the others by many decades (the segment the optimum lies
// on), the left-hand form is a difference of two huge, nearly equal terms,
// and the factors would lose j's true, much smaller diagonal. Then
//   r_j <- r_j - (m_kj / m_kk) r_k,   dx_k = (r_k - m_kj dx_j) / m_kk.
// Of two columns that hang on each other alone the first is the pendant,
// the second its partner. The factored system holds the unknowns that are
// not pendants, in their order.
#ifndef FLOWCORE_NUMERIC_PENDANTCOLUMNS_H
#define FLOWCORE_NUMERIC_PENDANTCOLUMNS_H

#include "ReducedRows.h"

#include <vector>

class PendantColumns {
public:
    // The pendants of rows over nf free columns, or with find false none.
    PendantColumns(const ReducedRows& rows, int nf, bool find);

    bool Empty() const { return column_.empty(); }
    bool IsPendant(int k) const { return pendant_[k]; }
    // Where unknown i of the Newton system (the nf free variables, then the
    // equalities' multipliers) lies in the factored one; -1 for a pendant.
    int Factored(int i) const { return factored_.empty() ? i : factored_[i]; }
    // The factored system's size and its unknowns that are variables.
    int FactoredSize() const { return size_; }
    int FactoredVariables() const { return size_ - reduced_.equalities; }
    // The factored system's part of v, and v from it (pendants' entries left as they are).
    void ToFactored(const std::vector<double>& v, std::vector<double>& factored) const;
    void FromFactored(const std::vector<double>& factored, std::vector<double>& v) const;
    // Whether inequality row r (from 0 after the equalities) belongs to a pendant.
    bool OwnsRow(int r) const { return owned_[r]; }

    // m_kk, m_kj and the Schur complement of every pendant at the rows'
    // weights z / s and the pendants' own diagonals diagonal[k].
    void Weigh(const std::vector<double>& z, const std::vector<double>& s, const std::vector<double>& diagonal);
    // What the pendants on column j add to its diagonal: their Schur complements.
    double Complement(int j) const { return complement_[j]; }
    // rhs with every pendant's entry eliminated into its partner's.
    void Eliminate(std::vector<double>& rhs) const;
    // The pendants' entries of dx from their partners' and their own of rhs.
    void BackSubstitute(const std::vector<double>& rhs, std::vector<double>& dx) const;

private:
    std::vector<int> column_, partner_; // of each pendant
    std::vector<int> rowStart_, rows_;  // its inequality rows
    const ReducedRows& reduced_;
    std::vector<bool> pendant_, owned_;
    std::vector<int> factored_; // Factored, empty without pendants
    int size_ = 0;
    std::vector<double> diagonal_, coupling_; // m_kk, m_kj of each pendant
    std::vector<double> complement_;          // of each column
};

#endif
