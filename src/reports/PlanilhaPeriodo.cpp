/*
 * Exports the period's phonograms to an .xlsx through libxlsxwriter. It writes a bold header row,
 * then one row per phonogram with the formatted ISRC, the title and the issue date, plus
 * performers and collectives joined by "; ". The workbook is built in a temporary file beside the
 * target, which is renamed over it only after workbook_close has written it.
 */
#include "reports/PlanilhaPeriodo.h"

#include "reports/FormatosRelatorio.h"

#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <xlsxwriter.h>

QStringList PlanilhaPeriodo::cabecalho()
{
    return {QStringLiteral("ISRC"), QStringLiteral("Título da Obra/Pout Porrit"), QStringLiteral("Data do Cadastro"),
            QStringLiteral("Intérprete(s)"), QStringLiteral("Coletivo(s)")};
}

namespace {

void escreve(lxw_worksheet* folha, lxw_row_t linha, lxw_col_t coluna, const QString& texto, lxw_format* formato)
{
    // Empty texts leave the cell blank rather than writing an empty string.
    if (!texto.isEmpty())
        worksheet_write_string(folha, linha, coluna, texto.toUtf8().constData(), formato);
}

} // namespace

bool PlanilhaPeriodo::grava(const QList<FonogramaPeriodo>& fonogramas, const QString& arquivo, QString* erro)
{
    // Written beside the target and renamed over it, so a failure leaves any old file whole.
    const QString provisorio = arquivo + QStringLiteral(".tmp");
    // A temporary file left by an earlier failure is removed first.
    QFile::remove(provisorio);
    lxw_workbook* pasta = workbook_new(QFile::encodeName(provisorio).constData());
    if (!pasta) {
        if (erro)
            *erro = QStringLiteral("Não foi possível criar a planilha.");
        return false;
    }
    lxw_worksheet* folha = workbook_add_worksheet(pasta, "Fonogramas");
    lxw_format* negrito = workbook_add_format(pasta);
    format_set_bold(negrito);
    lxw_format* data = workbook_add_format(pasta);
    format_set_num_format(data, "dd/mm/yyyy");

    const QStringList titulos = cabecalho();
    for (int c = 0; c < titulos.size(); ++c)
        escreve(folha, 0, lxw_col_t(c), titulos.at(c), negrito);
    lxw_row_t linha = 1;
    for (const FonogramaPeriodo& f : fonogramas) {
        escreve(folha, linha, 0, FormatosRelatorio::isrc(f.isrc), nullptr);
        escreve(folha, linha, 1, f.titulo, nullptr);
        if (f.dtEmissao.isValid()) {
            // A date-only value with zero time fields, shown through the dd/mm/yyyy format; an
            // invalid date leaves the cell empty.
            lxw_datetime dia = {f.dtEmissao.year(), f.dtEmissao.month(), f.dtEmissao.day(), 0, 0, 0};
            worksheet_write_datetime(folha, linha, 2, &dia, data);
        }
        escreve(folha, linha, 3, f.interpretes.join(QStringLiteral("; ")), nullptr);
        escreve(folha, linha, 4, f.coletivos.join(QStringLiteral("; ")), nullptr);
        ++linha;
    }
    worksheet_set_column(folha, 0, 0, 18, nullptr);
    worksheet_set_column(folha, 1, 1, 45, nullptr);
    worksheet_set_column(folha, 2, 2, 16, nullptr);
    worksheet_set_column(folha, 3, 4, 40, nullptr);
    worksheet_freeze_panes(folha, 1, 0);
    // Filter over the header and every data row: with 3 phonograms linha ends at 4, so rows 0 to 3
    // and columns 0 to 4; with none it covers the header alone.
    worksheet_autofilter(folha, 0, 0, linha - 1, lxw_col_t(titulos.size() - 1));

    // This call writes the workbook to disk, so its result decides whether the rename happens.
    const lxw_error resultado = workbook_close(pasta);
    if (resultado != LXW_NO_ERROR) {
        QFile::remove(provisorio);
        if (erro)
            *erro = QString::fromUtf8(lxw_strerror(resultado));
        return false;
    }
    // On failure the temporary file is removed so no partial copy stays beside the target.
    if (std::rename(QFile::encodeName(provisorio).constData(), QFile::encodeName(arquivo).constData()) != 0) {
        QFile::remove(provisorio);
        if (erro)
            *erro = QStringLiteral("Não foi possível gravar %1.").arg(QFileInfo(arquivo).fileName());
        return false;
    }
    return true;
}
