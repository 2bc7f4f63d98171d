#pragma once

#include <QChar>
#include <QString>

// Small routines shared by windows and data modules: the user name stamped on
// saved rows, fixed-width text for the export file and the counters, and the
// checks and masks of Brazilian taxpayer numbers (CPF, CNPJ) and CAE/IPI codes.

// Login name of the user running the program (injectable through CurrentUser).
QString RetornaUsuario();

// `valor` in decimal, left-padded with '0' to `largura`; never cut. A negative
// value keeps its sign in front of the zeros.
QString ZerosEsquerda(qint64 valor, int largura);

// The first / last `n` characters (the whole text when shorter; empty for n <= 0).
QString Esquerda(const QString& texto, int n);
QString Direita(const QString& texto, int n);

// Pads with `preenchimento` on the left (right) up to `largura`, then keeps the
// rightmost (leftmost) `largura` characters, so a longer text is cut on the
// left (right).
QString PreencheEsquerda(const QString& texto, QChar preenchimento, int largura);
QString PreencheDireita(const QString& texto, QChar preenchimento, int largura);

// The path with the platform's separator appended unless it already ends with one.
QString IncluiBarra(const QString& caminho);

// Check digit by modulo 11: remainders 0 and 1 give 0, any other r gives 11 - r.
int Modulo11(double numero);

// Malformed input answers false in all three checks; they never throw.
// CPF: eleven digits, bare or as 999.999.999-99.
bool ValidaCPF(const QString& texto);
// CNPJ: fourteen characters, bare or as aa.aaa.aaa/aaaa-99; the first twelve may
// be upper-case letters (alphanumeric CNPJ), valued by their character code
// minus 48. Fourteen zeros are refused.
bool ValidaCNPJ(const QString& texto);
// CAE/IPI: seven digits weighted 8..2, check number mod 101 in characters 8-9.
bool ValidaCAE(const QString& texto);

// Display masks; empty for a blank text. Separators in the input are ignored.
QString MascaraCPF(const QString& texto);  // 999.999.999-99
QString MascaraCNPJ(const QString& texto); // aa.aaa.aaa/aaaa-99
// MascaraCPF for person type "F", MascaraCNPJ for "J", the text unchanged otherwise.
QString MascaraCPFCNPJ(const QString& texto, const QString& tipoPessoa);

// The text without tabs, line feeds and carriage returns.
QString RemoveQuebraLinha(const QString& texto);
