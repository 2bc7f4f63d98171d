#pragma once

#include "export/DmExportaFono.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <stdexcept>

// Where the summary lines of an export go (the window's summary box, the
// command line's standard output).
struct SaidaResumo
{
    std::function<void()> limpa = [] {};
    std::function<void(const QString&)> linha = [](const QString&) {};
};

// A file-system failure while the export file is written; the text says what
// and where. Nothing of the export is left on disk.
class ErroArquivoExportacao : public std::runtime_error
{
public:
    explicit ErroArquivoExportacao(const QString& texto) : std::runtime_error(texto.toStdString()), m_texto(texto) {}
    const QString& texto() const { return m_texto; }

private:
    QString m_texto;
};

struct ResultadoExportacao
{
    bool gerado = false;
    // Why nothing was written, shown in a box; the details are in the summary.
    QString recusa;
    QString arquivo;            // full path of the file written
    QStringList arquivosPrompt; // full paths of the prompt files written
    int linhas = 0;
    int grupos = 0;
    int idExportacao = 0;
    // "Erro ao tentar gravar histórico: ..." when the file was written but not recorded.
    QString erroHistorico;
};

// Writes the ".IMP" file of a selection into a folder: header, the sections
// TIT, OBM, POP, COL and FON, trailer, the prompt files of the generative-AI
// elements, then the history rows. The file is built under a temporary name
// and takes its own name only when complete, so a failure or a refusal leaves
// nothing behind; an existing file is never replaced.
class EscritorExportacao
{
public:
    EscritorExportacao(TDmExportaFono& dm, SaidaResumo resumo);

    // Throws DatabaseError or ErroArquivoExportacao; nothing is left on disk then.
    ResultadoExportacao GeraArquivo(const QString& pasta, const SelecaoExportacao& selecao, const QDate& dataGeracao);

    // The registrant code (3 letters or digits) and country code (2 letters)
    // every record starts and ends with.
    static bool parametrosUtilizaveis(const ParametrosExportacao& parametros);
    static QString mensagemParametros();

private:
    TDmExportaFono& m_dm;
    SaidaResumo m_resumo;
};
