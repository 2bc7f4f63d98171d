/*
 * Lists and edits the instruments of one holder row through TfrmListaEdicao, which calls these
 * overrides to read rows, fill and clear the single instrument combo, and check and write a row.
 * abreModal sets the holder row, the phonogram and the caller's operation before showing.
 * aoMostrar then loads the instruments on offer and decides whether the list is read only.
 */
#include "phonograms/FrmFonogramaTitularInstru.h"

#include "core/DblComboBoxText.h"
#include "core/Dialogs.h"
#include "core/Formulario.h"
#include "core/ModeloLinhas.h"

#include <QGridLayout>
#include <QTableView>

TfrmFonogramaTitularInstru::TfrmFonogramaTitularInstru(QWidget* parent)
    : TfrmListaEdicao(QStringLiteral("id_fono_titular_instru"), Abertura{}, parent)
{
    setupUi();
}

void TfrmFonogramaTitularInstru::setupUi()
{
    setObjectName(QStringLiteral("frmFonogramaTitularInstru"));
    setWindowTitle(QStringLiteral("Instrumentos dos Titulares"));
    grade()->setObjectName(QStringLiteral("DbgTitularInstrumento"));
    modelo()->setColunas({{QStringLiteral("instrumento"), QStringLiteral("Instrumento")}});
    grade()->setMinimumSize(380, 200);

    cbxInstrumento = Formulario::nomeado(new TDblComboBoxText(painel()), "cbxInstrumento");
    cbxInstrumento->setCampoChave(QStringLiteral("id_instrumento"));
    cbxInstrumento->setCampoDesc(QStringLiteral("nome"));
    auto* layout = new QGridLayout(painel());
    layout->setContentsMargins(0, 4, 0, 0);
    Formulario::campo(layout, 0, 0, QStringLiteral("Instrumento *"), cbxInstrumento);
}

void TfrmFonogramaTitularInstru::aoMostrar()
{
    cbxInstrumento->setDataSet(m_dm.MostraInstrumento());
    // Only Inclusao and Alteracao from the holder window allow editing; every other operation
    // opens read only. The combo is filled and the mode set before the base handling runs.
    setConsulta(operacao != Operacao::Inclusao && operacao != Operacao::Alteracao);
    TfrmListaEdicao::aoMostrar();
}

void TfrmFonogramaTitularInstru::carregaCampos(const QSqlRecord& linha)
{
    mostra(TDmFonogramaTitularInstru::registro(linha));
}

void TfrmFonogramaTitularInstru::mostra(const FonogramaTitularInstru& linha)
{
    // An instrument no longer offered (its group left the calculation) shows empty.
    cbxInstrumento->setChave(linha.idInstrumento);
}

FonogramaTitularInstru TfrmFonogramaTitularInstru::digitado(const QVariant& chave) const
{
    FonogramaTitularInstru linha;
    linha.idFonoTitularInstru = chave.toInt();
    linha.idFonogramaTitular = iId_FonogramaTitular;
    linha.idInstrumento = cbxInstrumento->chave().toInt();
    linha.instrumento = cbxInstrumento->currentText();
    return linha;
}

void TfrmFonogramaTitularInstru::limpaCampos()
{
    cbxInstrumento->setChave(QVariant());
}

bool TfrmFonogramaTitularInstru::valida(Operacao tipo)
{
    // A text that names no instrument of the list is refused rather than saved without one.
    const QVariant instrumento = cbxInstrumento->chave();
    // Both tests are needed, because a text can be present while the key is null.
    if (cbxInstrumento->currentText().trimmed().isEmpty() || instrumento.isNull()) {
        Dialogs::warning(captionAtencao(), QStringLiteral("Selecione um Instrumento !"));
        cbxInstrumento->setFocus();
        return false;
    }
    // The current row's key and the operation go along with the duplicate test.
    if (m_dm.JaExisteInstrumento(iId_FonogramaTitular, instrumento.toInt(), chaveAtual().toInt(), tipo)) {
        Dialogs::warning(windowTitle(), QStringLiteral("Instrumento já cadastrado para este titular!"));
        cbxInstrumento->setFocus();
        return false;
    }
    return true;
}

QVariant TfrmFonogramaTitularInstru::gravaRegistro(Operacao tipo, const QVariant& chave)
{
    const FonogramaTitularInstru linha = digitado(chave);
    // An insertion returns the new key from Incluir; an alteration returns the key it was given.
    if (tipo == Operacao::Inclusao)
        return m_dm.Incluir(linha.idFonogramaTitular, linha.idInstrumento);
    m_dm.Alterar(linha.idFonoTitularInstru, linha.idInstrumento);
    return chave;
}

void TfrmFonogramaTitularInstru::abreModal(QWidget* pai, int idFonogramaTitular, int idFonograma,
                                           Operacao operacao)
{
    // Created without a parent. The caller's window is handed to executaModal instead.
    auto* janela = new TfrmFonogramaTitularInstru();
    janela->iId_FonogramaTitular = idFonogramaTitular;
    janela->id_fonograma = idFonograma;
    janela->operacao = operacao;
    janela->executaModal(pai);
}
