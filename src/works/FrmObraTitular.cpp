/*
 * Edits the holders of one work in the list-and-edit frame: the grid shows holder, pseudonym,
 * category and share, and the panel below edits one row. Rows come from the data module for
 * iId_Obra, and each read also recomputes the share total shown under the grid. The holder code is
 * resolved to a name by a look-up, or chosen through the replaceable escolheTitular picker, and
 * either one keeps m_idPseudonimo up to date. valida hands the typed entry and three database
 * callbacks to validaObraTitular. gravaRegistro saves the same inputs, read back by digitado.
 */
#include "works/FrmObraTitular.h"

#include "core/Dialogs.h"
#include "core/Formulario.h"
#include "core/FraIAEC.h"
#include "core/NumberEdit.h"
#include "core/Protegido.h"
#include "registry/FrmListaTitulares.h"
#include "works/LocalizaTitularObra.h"
#include "works/PercentualAutoral.h"
#include "works/ValidacaoObraTitular.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QSqlRecord>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Formulario;

namespace {

QString formataPercentual(const QVariant& valor)
{
    // A null share gives an empty cell, so a row with no share is not shown as 0.
    return valor.isNull() ? QString() : PercentualAutoral::formata(valor.toDouble());
}

} // namespace

TfrmObraTitular::TfrmObraTitular(const Abertura& abertura, QWidget* parent)
    : TfrmListaEdicao(QStringLiteral("id_obra_titular"), abertura, parent)
{
    // The default picker lists the authorial side and answers the pair read after its modal loop
    // ends.
    escolheTitular = [](QWidget* dono) {
        TfrmListaTitulares picker(dono);
        picker.pesquisa(TdmListaTitulares::Autoral);
        return std::pair<int, int>(picker.Codigo(), picker.Pseudo());
    };
    setupUi();
    // The database's own text is not shown; the list is read again and the typed values stay.
    setMostraErroBanco(false);
    setRelerAposErro(true);
    // Each category keeps its id as item data and its maximum share under UserRole + 1. valida
    // reads both back from the current item.
    for (const CategoriaObra& c : m_dm.MostraCategoria()) {
        cbxCategoria2->addItem(c.descricao, c.idCategoria);
        cbxCategoria2->setItemData(cbxCategoria2->count() - 1, c.pctMax, Qt::UserRole + 1);
    }
    // No category starts selected, so an untouched combo yields idCategoria 0 instead of the first
    // category.
    cbxCategoria2->setCurrentIndex(-1);
}

void TfrmObraTitular::setupUi()
{
    setObjectName(QStringLiteral("frmObraTitular"));
    setWindowTitle(QStringLiteral("Titulares da Obra"));

    grade()->setObjectName(QStringLiteral("DbgObraTitular"));
    modelo()->setColunas({{QStringLiteral("nome_razao"), QStringLiteral("Titular")},
                          {QStringLiteral("pseudonimo"), QStringLiteral("Pseudônimo")},
                          {QStringLiteral("desc_categoria"), QStringLiteral("Categoria")},
                          {QStringLiteral("pct_autoral"), QStringLiteral("Partic."), &formataPercentual,
                           Qt::AlignRight | Qt::AlignVCenter}});
    grade()->setMinimumSize(620, 220);
    // The name takes the room; the share keeps a narrow column.
    grade()->horizontalHeader()->setStretchLastSection(false);
    grade()->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);

    lblTotal = nomeado(new QLabel(corpo()), "lblTotal");
    lblTotal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The total label is placed directly under the grid only when the body has a vertical layout;
    // otherwise it is only parented to the body.
    if (auto* layout = qobject_cast<QVBoxLayout*>(corpo()->layout()))
        layout->insertWidget(layout->indexOf(grade()) + 1, lblTotal);

    QWidget* p = painel();
    txtCodTitular = nomeado(new QLineEdit(p), "txtCodTitular");
    txtCodTitular->setMaxLength(10);
    txtCodTitular->setMaximumWidth(110);
    // Enter in the code box goes to txtCodTitularEnter.
    aoEnter(txtCodTitular, [this] { txtCodTitularEnter(); });
    btnLocalizaTitular = nomeado(new QToolButton(p), "btnLocalizaTitular");
    btnLocalizaTitular->setToolTip(QStringLiteral("Busca Titular"));
    btnLocalizaTitular->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    btnBuscaTitular = nomeado(new QToolButton(p), "btnBuscaTitular");
    btnBuscaTitular->setToolTip(QStringLiteral("Valida Titular"));
    btnBuscaTitular->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
    conectaProtegido(btnLocalizaTitular, &QToolButton::clicked, this, &TfrmObraTitular::btnLocalizaTitularClick);
    conectaProtegido(btnBuscaTitular, &QToolButton::clicked, this, &TfrmObraTitular::btnBuscaTitularClick);
    lblNmTitular = nomeado(new QLabel(p), "lblNmTitular");
    lblNmTitular->setMinimumWidth(260);

    cbxCategoria2 = nomeado(new QComboBox(p), "cbxCategoria2");
    cbxCategoria2->setMinimumWidth(200);
    txtPercAutor = nomeado(new TNumberEdit(p), "txtPercAutor");
    // The display uses grouping and two decimals. The validator below takes the locale's decimal
    // point, so with a comma locale "12,5" passes and "12.5" does not; up to three integer digits
    // pass, so "999" is not refused here.
    txtPercAutor->setDisplayFormat(QStringLiteral("#,0.00"));
    // A share: no sign, at most two decimals.
    txtPercAutor->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{0,3}(") + QRegularExpression::escape(QLocale().decimalPoint()) +
                           QStringLiteral("[0-9]{0,2})?")),
        txtPercAutor));
    txtPercAutor->setMaximumWidth(110);

    auto* linhaTitular = new QHBoxLayout;
    linhaTitular->addWidget(txtCodTitular);
    linhaTitular->addWidget(btnLocalizaTitular);
    linhaTitular->addWidget(btnBuscaTitular);
    linhaTitular->addWidget(lblNmTitular, 1);

    auto* layout = new QGridLayout(p);
    layout->setContentsMargins(0, 4, 0, 0);
    auto* rotuloTitular = new QLabel(QStringLiteral("Titular *"), p);
    rotuloTitular->setBuddy(txtCodTitular);
    layout->addWidget(rotuloTitular, 0, 0, 1, 2);
    layout->addLayout(linhaTitular, 1, 0, 1, 2);
    campo(layout, 2, 0, QStringLiteral("Categoria *"), cbxCategoria2);
    campo(layout, 2, 1, QStringLiteral("Partic. (%):"), txtPercAutor);
    layout->setColumnStretch(0, 1);
    setTabOrder(txtCodTitular, btnLocalizaTitular);
    setTabOrder(btnLocalizaTitular, btnBuscaTitular);
    setTabOrder(btnBuscaTitular, cbxCategoria2);
    setTabOrder(cbxCategoria2, txtPercAutor);
}

Linhas TfrmObraTitular::lerLinhas()
{
    Linhas linhas = m_dm.MostraDados(iId_Obra);
    // The total is recomputed from the rows just read, so the label matches the list last loaded.
    mostraTotal(linhas);
    return linhas;
}

void TfrmObraTitular::mostraTotal(const Linhas& linhas)
{
    QList<double> percentuais;
    for (const QSqlRecord& r : linhas)
        percentuais << TDmObraTitular::registro(r).pctAutoral.value_or(0);
    const double total = PercentualAutoral::soma(percentuais);
    lblTotal->setText(QStringLiteral("Total: ") + PercentualAutoral::formata(total));
    // PercentualAutoral decides whether the listed shares together pass 100. If they do, the label
    // turns bold red; if not, the style sheet is cleared.
    const bool excede = PercentualAutoral::totalAcimaDeCem(0, percentuais);
    lblTotal->setStyleSheet(excede ? QStringLiteral("color: #c00000; font-weight: bold;") : QString());
}

void TfrmObraTitular::carregaCampos(const QSqlRecord& linha)
{
    mostra(TDmObraTitular::registro(linha));
}

void TfrmObraTitular::mostra(const LinhaObraTitular& linha)
{
    // A category of 0 clears the combo. findData gives -1 for an id not in the list, which also
    // clears it.
    cbxCategoria2->setCurrentIndex(linha.idCategoria > 0 ? cbxCategoria2->findData(linha.idCategoria) : -1);
    const bool temTitular = linha.idTitular > 0;
    txtCodTitular->setText(temTitular ? QString::number(linha.idTitular) : QString());
    // The pseudonym is stored before the name look-up, which receives it to choose the name shown.
    m_idPseudonimo = linha.idPseudonimo;
    lblNmTitular->setText(temTitular ? m_dm.PegaNomeTitular(linha.idTitular, m_idPseudonimo) : QString());
    // A null share empties the box instead of showing 0.
    if (linha.pctAutoral)
        txtPercAutor->setValor(*linha.pctAutoral);
    else
        txtPercAutor->limpa();
}

LinhaObraTitular TfrmObraTitular::digitado(int chave) const
{
    LinhaObraTitular l;
    l.idObraTitular = chave;
    l.idObra = iId_Obra;
    // The pseudonym comes from the last look-up or pick, not from any input.
    l.idTitular = codigoTitular(txtCodTitular->text());
    l.idPseudonimo = m_idPseudonimo;
    // No selected category gives 0.
    l.idCategoria = cbxCategoria2->currentIndex() >= 0 ? cbxCategoria2->currentData().toInt() : 0;
    l.pctAutoral = txtPercAutor->valor();
    return l;
}

void TfrmObraTitular::limpaCampos()
{
    cbxCategoria2->setCurrentIndex(-1);
    txtCodTitular->clear();
    // A cleared panel starts the share at 0, unlike a loaded row without a share, which leaves the
    // box empty.
    txtPercAutor->setValor(0);
    lblNmTitular->clear();
    m_idPseudonimo = 0;
}

bool TfrmObraTitular::aoIncluir()
{
    // A new row starts with no pseudonym until a look-up or pick fills it.
    m_idPseudonimo = 0;
    txtCodTitular->setFocus();
    return true;
}

QWidget* TfrmObraTitular::primeiroCampo() const
{
    return txtCodTitular;
}

void TfrmObraTitular::travaControles(Operacao, bool editando)
{
    // The inputs follow edit mode only; the operation does not change which ones are enabled.
    for (QWidget* w : std::initializer_list<QWidget*>{cbxCategoria2, txtCodTitular, btnLocalizaTitular, btnBuscaTitular,
                                                      txtPercAutor})
        w->setEnabled(editando);
}

void TfrmObraTitular::txtCodTitularEnter()
{
    const QString codigo = txtCodTitular->text().trimmed();
    // A blank code or "0" opens the picker, for example on Enter in an empty box. Any other text
    // is looked up.
    if (codigo.isEmpty() || codigo == u"0")
        btnLocalizaTitularClick();
    else
        localizaTitular();
}

void TfrmObraTitular::btnBuscaTitularClick()
{
    // The current pseudonym is forgotten before the look-up runs.
    m_idPseudonimo = 0;
    localizaTitular();
}

void TfrmObraTitular::btnLocalizaTitularClick()
{
    // A cancelled picker answers 0, so "0" is written into the code box and the look-up still runs
    // on it.
    const auto [codigo, pseudo] = escolheTitular(this);
    txtCodTitular->setText(QString::number(codigo));
    m_idPseudonimo = pseudo;
    localizaTitular();
}

void TfrmObraTitular::localizaTitular()
{
    // Only a found holder replaces the pseudonym. When nothing is found, the previous value stays.
    // The code box and name label are passed to localizaTitularObra.
    if (const std::optional<TitularObra> titular =
            localizaTitularObra(m_dm, txtCodTitular, lblNmTitular, m_idPseudonimo))
        m_idPseudonimo = titular->idPseudonimo;
}

bool TfrmObraTitular::valida(Operacao operacao)
{
    // Focus leaves the inputs before they are read; a failure below puts it back on the field at
    // fault.
    fraIAEC1()->setFocus();
    // The current row's key, which the two database checks receive together with the operation.
    const int linha = chaveAtual().toInt();
    EntradaObraTitular e;
    e.categoria = cbxCategoria2->currentText();
    e.idCategoria = cbxCategoria2->currentIndex() >= 0 ? cbxCategoria2->currentData().toInt() : 0;
    e.pctMax = cbxCategoria2->currentIndex() >= 0 ? cbxCategoria2->currentData(Qt::UserRole + 1).toDouble() : 0;
    e.codigo = txtCodTitular->text();
    e.idPseudonimo = m_idPseudonimo;
    e.percentual = txtPercAutor->valor();
    // The three callbacks let validaObraTitular ask the database whether the holder and pseudonym
    // exist, run the holder check within the category for this row and operation, and run the Aux
    // check for the work.
    const ConsultaObraTitular consulta{
        [this](int idTitular, int idPseudonimo) { return m_dm.MostraTitular(idTitular, idPseudonimo).has_value(); },
        [this, linha, operacao](int idTitular, int idCategoria) {
            return m_dm.ValidaTitular(linha, iId_Obra, idTitular, idCategoria, operacao);
        },
        [this, linha, operacao] { return m_dm.Aux(linha, iId_Obra, operacao); }};
    const QList<FalhaObraTitular> falhas = validaObraTitular(e, consulta);
    // Every failure is shown in turn, so the focus ends on the field of the last one.
    for (const FalhaObraTitular& f : falhas) {
        Dialogs::warning(captionAtencao(), f.mensagem);
        switch (f.campo) {
        case FalhaObraTitular::Campo::Categoria:
            cbxCategoria2->setFocus();
            break;
        case FalhaObraTitular::Campo::Titular:
            txtCodTitular->setFocus();
            break;
        case FalhaObraTitular::Campo::Percentual:
            txtPercAutor->setFocus();
            break;
        }
    }
    return falhas.isEmpty();
}

QVariant TfrmObraTitular::gravaRegistro(Operacao operacao, const QVariant& chave)
{
    // An insert passes key 0 to digitado; Grava's result is returned as the key.
    return m_dm.Grava(digitado(operacao == Operacao::Inclusao ? 0 : chave.toInt()));
}

TfrmObraTitular* criaObraTitular(const Abertura& abertura, int idObra)
{
    auto* janela = new TfrmObraTitular(abertura);
    // The work id is set before the window is shown, so its first read lists this work's holders.
    janela->iId_Obra = idObra;
    return janela;
}
