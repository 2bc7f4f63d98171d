/*
 * Shows a modal progress window while TDmConversaoJet converts a database of the Windows releases,
 * and then reports the outcome. For any role other than Consulta, executa creates the window and
 * hooks mostraTabela in as the conversion's progress callback. It then runs converte and keeps the
 * text of a DatabaseError. The window is gone before either closing message appears. A failure
 * shows the error, requests termination and throws SilentAbort. A success reports the table count,
 * the total of rows written, where the original was kept and any columns left out.
 */
#include "store/FrmImportaJet.h"

#include "core/Dialogs.h"
#include "core/Errors.h"
#include "core/Termination.h"
#include "store/DmConversaoJet.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

TfrmImportaJet::TfrmImportaJet(QWidget* parent) : QDialog(parent)
{
    setupUi();
}

void TfrmImportaJet::setupUi()
{
    setObjectName(QStringLiteral("frmImportaJet"));
    setWindowTitle(QStringLiteral("Conversão do Banco de Dados"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    lblMensagem = new QLabel(QStringLiteral("Convertendo o banco de dados da versão para Windows do TUVRA.\n"
                                            "Isto pode levar alguns minutos; aguarde."),
                             this);
    lblMensagem->setObjectName(QStringLiteral("lblMensagem"));
    lblTabela = new QLabel(this);
    lblTabela->setObjectName(QStringLiteral("lblTabela"));
    pgbTabelas = new QProgressBar(this);
    pgbTabelas->setObjectName(QStringLiteral("pgbTabelas"));
    // A range of 0 to 0 makes the bar a busy indicator until the first table is reported.
    pgbTabelas->setRange(0, 0);
    pgbTabelas->setMinimumWidth(420);
    layout->addWidget(lblMensagem);
    layout->addWidget(lblTabela);
    layout->addWidget(pgbTabelas);
}

void TfrmImportaJet::mostraTabela(const QString& tabela, int indice, int total)
{
    lblTabela->setText(QStringLiteral("Tabela %1 de %2: %3").arg(indice).arg(total).arg(tabela));
    pgbTabelas->setRange(0, total);
    // indice counts from 1 and the bar shows the tables already finished, so table 3 of 10 sets
    // the value to 2 of 10.
    pgbTabelas->setValue(indice - 1);
    // Nothing runs in the background: the window is painted between tables.
    QApplication::processEvents();
}

void TfrmImportaJet::executa(const QString& arquivo, BancoJet::Papel papel)
{
    // The program's own lookup database takes the place of an old one; nothing of the user's is in it.
    if (papel == BancoJet::Papel::Consulta) {
        TDmConversaoJet::substituiLookup(arquivo);
        return;
    }
    TDmConversaoJet::Resultado resultado;
    QString erro;
    {
        // The window lives only inside this block, so it is destroyed before the error or
        // information dialog is shown.
        TfrmImportaJet janela(QApplication::activeWindow());
        janela.show();
        // Paints the window once before the conversion starts, since the conversion blocks this
        // thread.
        QApplication::processEvents();
        TDmConversaoJet conversao(arquivo);
        conversao.setProgresso(
            [&janela](const QString& tabela, int indice, int total) { janela.mostraTabela(tabela, indice, total); });
        try {
            resultado = conversao.converte();
        } catch (const DatabaseError& falha) {
            erro = falha.text();
        }
    }
    if (!erro.isEmpty()) {
        Dialogs::error(captionAtencao(),
                       QStringLiteral("Não foi possível converter o banco de dados da versão para Windows.\n\n%1\n\n"
                                      "O arquivo %2 não foi alterado.")
                           .arg(erro, QDir::toNativeSeparators(arquivo)));
        // Termination is requested and SilentAbort is thrown so the caller stops without showing a
        // message of its own.
        Termination::request();
        throw SilentAbort();
    }
    qint64 linhas = 0;
    // Adds up the rows written for each imported table; tables of 100 and 50 rows give 150.
    for (const TabelaImportada& tabela : resultado.importacao.tabelas)
        linhas += tabela.gravadas;
    QString texto = QStringLiteral("O banco de dados da versão para Windows foi convertido para esta versão do TUVRA "
                                   "(%1 tabelas, %2 linhas).\n\nO arquivo original foi guardado, sem alterações, em "
                                   "%3.")
                        .arg(resultado.importacao.tabelas.size())
                        .arg(linhas)
                        .arg(QDir::toNativeSeparators(resultado.original));
    // Columns the import skipped are listed after the summary, separated by commas.
    if (!resultado.importacao.colunasIgnoradas.isEmpty())
        texto += QStringLiteral("\n\nColunas não copiadas: %1.")
                     .arg(resultado.importacao.colunasIgnoradas.join(QStringLiteral(", ")));
    Dialogs::information(captionAtencao(), texto);
}
