#include "phonograms/FrmFonogramaTitularInstru.h"

#include "core/DblComboBoxText.h"
#include "core/Dialogs.h"
#include "core/Formulario.h"
#include "core/ModeloLinhas.h"

#include <QEventLoop>
#include <QGridLayout>
#include <QPointer>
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
    const QString estado = operacao.trimmed().toUpper();
    setConsulta(estado != QLatin1String("I") && estado != QLatin1String("A"));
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

bool TfrmFonogramaTitularInstru::valida(QChar tipo)
{
    // A text that names no instrument of the list is refused rather than saved without one.
    const QVariant instrumento = cbxInstrumento->chave();
    if (cbxInstrumento->currentText().trimmed().isEmpty() || instrumento.isNull()) {
        Dialogs::warning(captionAtencao(), QStringLiteral("Selecione um Instrumento !"));
        cbxInstrumento->setFocus();
        return false;
    }
    if (m_dm.JaExisteInstrumento(iId_FonogramaTitular, instrumento.toInt(), chaveAtual().toInt(),
                                 QString(tipo))) {
        Dialogs::warning(windowTitle(), QStringLiteral("Instrumento já cadastrado para este titular!"));
        cbxInstrumento->setFocus();
        return false;
    }
    return true;
}

QVariant TfrmFonogramaTitularInstru::gravaRegistro(QChar tipo, const QVariant& chave)
{
    const FonogramaTitularInstru linha = digitado(chave);
    if (tipo == u'I')
        return m_dm.Incluir(linha.idFonogramaTitular, linha.idInstrumento);
    m_dm.Alterar(linha.idFonoTitularInstru, linha.idInstrumento);
    return chave;
}

void TfrmFonogramaTitularInstru::abreModal(QWidget* pai, int idFonogramaTitular, int idFonograma,
                                           const QString& operacao)
{
    QPointer<TfrmFonogramaTitularInstru> janela = new TfrmFonogramaTitularInstru();
    janela->iId_FonogramaTitular = idFonogramaTitular;
    janela->id_fonograma = idFonograma;
    janela->operacao = operacao;
    janela->setWindowModality(Qt::ApplicationModal);
    if (pai)
        janela->move(pai->geometry().center() - janela->rect().center());
    QEventLoop laco;
    QObject::connect(janela, &QObject::destroyed, &laco, &QEventLoop::quit);
    janela->show();
    if (janela)
        laco.exec();
}
