#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// Reads an existing ".IMP" file back field by field with the layouts the
// writer uses, flags records whose length or fixed fields are wrong, and sums
// the detail records and groups against the file trailer. Shared by the
// command line and the export window.

struct CampoInspecionado
{
    int posicao = 0;
    int largura = 0;
    QString nome;
    QString valor;
    QString problema; // empty when the field is sound
};

struct RegistroInspecionado
{
    int linha = 0;     // 1-based
    QString secao;     // "TIT" ... "FON"; empty for the file header and trailer
    QString tipo;      // record type of a detail, or "0"/"9" for group header/trailer, empty for the file's
    QString descricao; // what the record is
    int tamanho = 0;
    int tamanhoEsperado = 0;
    QList<CampoInspecionado> campos;
    QStringList problemas; // problems of the record as a whole

    bool temProblema() const;
};

struct InspecaoArquivo
{
    QList<RegistroInspecionado> registros;
    int detalhes = 0;
    int grupos = 0;
    // The counts the trailer declares; -1 when it could not be read.
    int detalhesRodape = -1;
    int gruposRodape = -1;
    QStringList problemas; // problems of the file as a whole

    // Every problem, each with its line.
    QStringList todosProblemas() const;
};

InspecaoArquivo inspecionaExportacao(const QByteArray& conteudo);
// The file's report as text, one line per field, then the totals.
QString relatorioInspecao(const InspecaoArquivo& inspecao);
