#include "works/FrmObraTitular.h"

#include "core/Dialogs.h"
#include "core/FraIAEC.h"
#include "core/NumberEdit.h"
#include "core/Protegido.h"
#include "registry/FrmListaTitulares.h"
#include "works/PercentualAutoral.h"
#include "works/ValidacaoObraTitular.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QSqlRecord>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QString formataPercentual(const QVariant& valor)
{
    return valor.isNull() ? QString() : PercentualAutoral::formata(valor.toDouble());
}

} // namespace

TfrmObraTitular::TfrmObraTitular(const Abertura& abertura, QWidget* parent)
    : TfrmListaEdicao(QStringLiteral("id_obra_titular"), abertura, parent)
{
    escolheTitular = [](QWidget* dono) {
        TfrmListaTitulares picker(dono);
        picker.pesquisa(TdmListaTitulares::Autoral);
        return std::pair<int, int>(picker.Codigo(), picker.Pseudo());
    };
    setupUi();
    // The database's own text is not shown; the list is read again and the typed values stay.
    setMostraErroBanco(false);
    setRelerAposErro(true);
    const Linhas categorias = m_dm.MostraCategoria();
    for (const QSqlRecord& r : categorias) {
        cbxCategoria2->addItem(r.value(QStringLiteral("desc_categoria")).toString(),
                               r.value(QStringLiteral("id_categoria")));
        cbxCategoria2->setItemData(cbxCategoria2->count() - 1, r.value(QStringLiteral("pct_max")), Qt::UserRole + 1);
    }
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

    lblTotal = new QLabel(corpo());
    lblTotal->setObjectName(QStringLiteral("lblTotal"));
    lblTotal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (auto* layout = qobject_cast<QVBoxLayout*>(corpo()->layout()))
        layout->insertWidget(layout->indexOf(grade()) + 1, lblTotal);

    QWidget* p = painel();
    txtCodTitular = new QLineEdit(p);
    txtCodTitular->setObjectName(QStringLiteral("txtCodTitular"));
    txtCodTitular->setMaxLength(10);
    txtCodTitular->setMaximumWidth(110);
    TfrmFormBasico::declaraEnterProprio(txtCodTitular);
    txtCodTitular->installEventFilter(this);
    btnLocalizaTitular = new QToolButton(p);
    btnLocalizaTitular->setObjectName(QStringLiteral("btnLocalizaTitular"));
    btnLocalizaTitular->setToolTip(QStringLiteral("Busca Titular"));
    btnLocalizaTitular->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    btnBuscaTitular = new QToolButton(p);
    btnBuscaTitular->setObjectName(QStringLiteral("btnBuscaTitular"));
    btnBuscaTitular->setToolTip(QStringLiteral("Valida Titular"));
    btnBuscaTitular->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
    connect(btnLocalizaTitular, &QToolButton::clicked, this,
            [this] { protegido([this] { btnLocalizaTitularClick(); }); });
    connect(btnBuscaTitular, &QToolButton::clicked, this, [this] { protegido([this] { btnBuscaTitularClick(); }); });
    lblNmTitular = new QLabel(p);
    lblNmTitular->setObjectName(QStringLiteral("lblNmTitular"));
    lblNmTitular->setMinimumWidth(260);

    cbxCategoria2 = new QComboBox(p);
    cbxCategoria2->setObjectName(QStringLiteral("cbxCategoria2"));
    cbxCategoria2->setMinimumWidth(200);
    txtPercAutor = new TNumberEdit(p);
    txtPercAutor->setObjectName(QStringLiteral("txtPercAutor"));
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
    auto* rotuloCategoria = new QLabel(QStringLiteral("Categoria *"), p);
    rotuloCategoria->setBuddy(cbxCategoria2);
    layout->addWidget(rotuloCategoria, 2, 0);
    layout->addWidget(cbxCategoria2, 3, 0);
    auto* rotuloPerc = new QLabel(QStringLiteral("Partic. (%):"), p);
    rotuloPerc->setBuddy(txtPercAutor);
    layout->addWidget(rotuloPerc, 2, 1);
    layout->addWidget(txtPercAutor, 3, 1);
    layout->setColumnStretch(0, 1);
    setTabOrder(txtCodTitular, btnLocalizaTitular);
    setTabOrder(btnLocalizaTitular, btnBuscaTitular);
    setTabOrder(btnBuscaTitular, cbxCategoria2);
    setTabOrder(cbxCategoria2, txtPercAutor);
}

Linhas TfrmObraTitular::lerLinhas()
{
    Linhas linhas = m_dm.MostraDados(iId_Obra);
    mostraTotal(linhas);
    return linhas;
}

void TfrmObraTitular::mostraTotal(const Linhas& linhas)
{
    QList<double> percentuais;
    for (const QSqlRecord& r : linhas)
        percentuais << r.value(QStringLiteral("pct_autoral")).toDouble();
    const double total = PercentualAutoral::soma(percentuais);
    lblTotal->setText(QStringLiteral("Total: ") + PercentualAutoral::formata(total));
    const bool excede = PercentualAutoral::totalAcimaDeCem(0, percentuais);
    lblTotal->setStyleSheet(excede ? QStringLiteral("color: #c00000; font-weight: bold;") : QString());
}

void TfrmObraTitular::carregaCampos(const QSqlRecord& linha)
{
    const int categoria = cbxCategoria2->findData(linha.value(QStringLiteral("id_categoria")));
    cbxCategoria2->setCurrentIndex(linha.value(QStringLiteral("id_categoria")).isNull() ? -1 : categoria);
    const QVariant titular = linha.value(QStringLiteral("id_titular"));
    txtCodTitular->setText(titular.isNull() ? QString() : titular.toString());
    m_idPseudonimo = std::max(0, linha.value(QStringLiteral("id_pseudonimo")).toInt());
    lblNmTitular->setText(titular.isNull() ? QString() : m_dm.PegaNomeTitular(titular.toInt(), m_idPseudonimo));
    if (linha.value(QStringLiteral("pct_autoral")).isNull())
        txtPercAutor->limpa();
    else
        txtPercAutor->setValor(linha.value(QStringLiteral("pct_autoral")).toDouble());
}

void TfrmObraTitular::limpaCampos()
{
    cbxCategoria2->setCurrentIndex(-1);
    txtCodTitular->clear();
    txtPercAutor->setValor(0);
    lblNmTitular->clear();
    m_idPseudonimo = 0;
}

bool TfrmObraTitular::aoIncluir()
{
    m_tipoOpr = QStringLiteral("I");
    m_idPseudonimo = 0;
    txtCodTitular->setFocus();
    return true;
}

bool TfrmObraTitular::aoAlterar()
{
    m_tipoOpr = QStringLiteral("A");
    return true;
}

QWidget* TfrmObraTitular::primeiroCampo() const
{
    return txtCodTitular;
}

void TfrmObraTitular::travaControles(QChar, bool editando)
{
    for (QWidget* w : std::initializer_list<QWidget*>{cbxCategoria2, txtCodTitular, btnLocalizaTitular, btnBuscaTitular,
                                                      txtPercAutor})
        w->setEnabled(editando);
}

bool TfrmObraTitular::eventFilter(QObject* alvo, QEvent* event)
{
    if (alvo == txtCodTitular && event->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(event)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            protegido([this] { txtCodTitularEnter(); });
            return true;
        }
    }
    return TfrmListaEdicao::eventFilter(alvo, event);
}

void TfrmObraTitular::txtCodTitularEnter()
{
    const QString codigo = txtCodTitular->text().trimmed();
    if (codigo.isEmpty() || codigo == u"0")
        btnLocalizaTitularClick();
    else
        localizaTitular();
}

void TfrmObraTitular::btnBuscaTitularClick()
{
    m_idPseudonimo = 0;
    localizaTitular();
}

void TfrmObraTitular::btnLocalizaTitularClick()
{
    const auto [codigo, pseudo] = escolheTitular(this);
    txtCodTitular->setText(QString::number(codigo));
    m_idPseudonimo = pseudo;
    localizaTitular();
}

void TfrmObraTitular::localizaTitular()
{
    const QString codigo = txtCodTitular->text().trimmed();
    if (codigo.isEmpty()) {
        Dialogs::warning(captionAtencao(), QStringLiteral("Digite o código do titular!"));
        txtCodTitular->setFocus();
        return;
    }
    if (codigo == u"0")
        return;
    const int id = codigoTitular(codigo);
    if (id == 0) {
        Dialogs::warning(captionAtencao(), QStringLiteral("Digite apenas números!"));
        txtCodTitular->setFocus();
        return;
    }
    const std::optional<TitularObra> titular = m_dm.MostraTitular(id, m_idPseudonimo);
    if (!titular) {
        Dialogs::warning(captionAtencao(), QStringLiteral("Titular não encontrado!"));
        txtCodTitular->clear();
        lblNmTitular->clear();
        txtCodTitular->setFocus();
        return;
    }
    m_idPseudonimo = titular->idPseudonimo;
    lblNmTitular->setText(titular->nomeRazao.trimmed() + QStringLiteral(" (") + titular->pseudonimo.trimmed() + u')');
}

bool TfrmObraTitular::valida(QChar)
{
    fraIAEC1()->setFocus();
    const int linha = chaveAtual().toInt();
    EntradaObraTitular e;
    e.categoria = cbxCategoria2->currentText();
    e.idCategoria = cbxCategoria2->currentIndex() >= 0 ? cbxCategoria2->currentData().toInt() : 0;
    e.pctMax = cbxCategoria2->currentIndex() >= 0 ? cbxCategoria2->currentData(Qt::UserRole + 1).toDouble() : 0;
    e.codigo = txtCodTitular->text();
    e.idPseudonimo = m_idPseudonimo;
    e.percentual = txtPercAutor->valor();
    const ConsultaObraTitular consulta{
        [this](int idTitular, int idPseudonimo) { return m_dm.MostraTitular(idTitular, idPseudonimo).has_value(); },
        [this, linha](int idTitular, int idCategoria) {
            return m_dm.ValidaTitular(linha, iId_Obra, idTitular, idCategoria, m_tipoOpr);
        },
        [this, linha] { return m_dm.Aux(linha, iId_Obra, m_tipoOpr); }};
    const QList<FalhaObraTitular> falhas = validaObraTitular(e, consulta);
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

QVariant TfrmObraTitular::gravaRegistro(QChar operacao, const QVariant& chave)
{
    LinhaObraTitular l;
    l.idObraTitular = operacao == u'I' ? 0 : chave.toInt();
    l.idObra = iId_Obra;
    l.idTitular = codigoTitular(txtCodTitular->text());
    l.idPseudonimo = m_idPseudonimo;
    l.idCategoria = cbxCategoria2->currentIndex() >= 0 ? cbxCategoria2->currentData().toInt() : 0;
    l.pctAutoral = txtPercAutor->valor();
    return m_dm.Grava(l);
}

TfrmObraTitular* criaObraTitular(const Abertura& abertura, int idObra)
{
    auto* janela = new TfrmObraTitular(abertura);
    janela->iId_Obra = idObra;
    return janela;
}
