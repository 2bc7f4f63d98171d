#pragma once

#include <QList>
#include <QString>
#include <functional>

// What the person window holds when the user saves, as far as the checks need it.
struct EntradaPessoa
{
    int idPessoa = 0;
    bool fisica = true;
    QString nome;
    QString cpf;
    QString cnpj;
    int tipoCpf = 0; // index of "Tipo CPF": 0 blank, 1 Próprio, 2 Filiação, 3 Responsável, 4 Estrangeiro
    QString cae;
};

struct FalhaPessoa
{
    enum class Campo { Nome, Cpf, Cnpj, Cae };
    QString mensagem;
    Campo campo;
};

// The duplicate look-ups of the data module (ValidarCpf, ValidarCnpj).
struct ConsultaDocumentos
{
    std::function<bool(const QString& documento, int idPessoa)> cpfCadastrado;
    std::function<bool(const QString& documento, int idPessoa)> cnpjCadastrado;
};

// The save checks of the person window, in their order. After a failure the
// later checks are skipped, except the CAE check, which always runs (so a bad
// document and a bad CAE give two messages). A missing name stops at once.
QList<FalhaPessoa> validaPessoa(const EntradaPessoa& entrada, const ConsultaDocumentos& consulta);
