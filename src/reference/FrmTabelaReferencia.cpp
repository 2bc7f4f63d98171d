/*
 * Provides one generic consultation form for all six reference tables. descricoes describes each
 * table: object names, title, grid columns, edit fields and grid width; descricaoConsulta picks
 * one entry and caches the whole list. setupUi creates a widget for each CampoConsulta according
 * to its tipo and maps the column name to that widget in m_campos. carregaCampos later casts each
 * widget back according to the same tipo, so the two switches must stay in agreement. limpaCampos
 * reuses carregaCampos with a record that has columns but no values.
 */
#include "reference/FrmTabelaReferencia.h"

#include "core/EditMaiusculo.h"
#include "core/NumberEdit.h"
#include "core/Sql.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLocale>
#include <QRadioButton>
#include <QTableView>

namespace {

using Tipo = CampoConsulta::Tipo;

const Qt::Alignment direita = Qt::AlignRight | Qt::AlignVCenter;

// Percentages are stored as percent (16.6 reads "16,60%"), never as fractions.
QString percentual(const QVariant& valor)
{
    // A null value shows as an empty cell. Otherwise the number is formatted in the default locale
    // with two decimals, so the decimal separator follows that locale.
    if (valor.isNull())
        return {};
    return QLocale().toString(valor.toDouble(), 'f', 2) + u'%';
}

int escolha(const QVariant& valor, const QStringList& codigos)
{
    // Returns the position of the trimmed text in codigos, or -1 when it is absent. For example "
    // AMBOS " gives 2, while "NAO INFORMADO" gives -1.
    return int(codigos.indexOf(valor.toString().trimmed()));
}

QList<DescricaoConsulta> descricoes()
{
    // Holds one entry per value of TabelaReferencia. For text fields the number after the column
    // name is the maximum length; for the other kinds it is 0, and numeric fields add a display
    // format.
    return {
        {TabelaReferencia::Categoria,
         QStringLiteral("frmCategoria"),
         QStringLiteral("Categorias"),
         QStringLiteral("DbgCategoria"),
         {{QStringLiteral("cod_categoria"), QStringLiteral("Código")},
          {QStringLiteral("desc_categoria"), QStringLiteral("Descrição")},
          {QStringLiteral("pct_max"), QStringLiteral("% Máximo"), percentual, direita}},
         {{Tipo::Texto, QStringLiteral("txtCodigo"), QStringLiteral("Código:"), QStringLiteral("cod_categoria"), 2},
          {Tipo::Texto, QStringLiteral("txtDescricao"), QStringLiteral("Descrição:"), QStringLiteral("desc_categoria"),
           45},
          {Tipo::Lista,
           QStringLiteral("cbxTipoDireito"),
           QStringLiteral("Tipo Direito:"),
           QStringLiteral("tp_direito"),
           0,
           QString(),
           {QStringLiteral("Conexo"), QStringLiteral("Autoral")},
           [](const QVariant& v) { return v.toString().trimmed() == u"A" ? 1 : 0; }},
          {Tipo::Numero, QStringLiteral("txtPctMax"), QStringLiteral("% Máximo:"), QStringLiteral("pct_max"), 0,
           QStringLiteral("#,0.00")}},
         500},
        {TabelaReferencia::Genero,
         QStringLiteral("frmGenero"),
         QStringLiteral("Gêneros Musicais"),
         QStringLiteral("DbgGenero"),
         {{QStringLiteral("nome"), QStringLiteral("Nome")}},
         {{Tipo::Numero, QStringLiteral("txtCodigo"), QStringLiteral("Código"), QStringLiteral("cod_genero"), 0,
           QStringLiteral("0")},
          {Tipo::Texto, QStringLiteral("txtNome"), QStringLiteral("Nome *"), QStringLiteral("nome"), 30}},
         380},
        {TabelaReferencia::Pais,
         QStringLiteral("frmPais"),
         QStringLiteral("País"),
         QStringLiteral("DbgPais"),
         {{QStringLiteral("sigla"), QStringLiteral("Sigla")}, {QStringLiteral("nome"), QStringLiteral("Nome")}},
         {{Tipo::Texto, QStringLiteral("txtSigla"), QStringLiteral("Sigla *"), QStringLiteral("sigla"), 2},
          {Tipo::Texto, QStringLiteral("txtNome"), QStringLiteral("Nome *"), QStringLiteral("nome"), 30},
          {Tipo::Marca, QStringLiteral("ckbConvRoma"), QStringLiteral("Signatário da Convenção de Roma"),
           QStringLiteral("is_convroma")}},
         420},
        {TabelaReferencia::TipoMidia,
         QStringLiteral("frmTipoMidia"),
         QStringLiteral("Tipos de Mídia"),
         QStringLiteral("DbgTipoMidia"),
         {{QStringLiteral("dsc_tipo_midia"), QStringLiteral("Nome")}},
         {{Tipo::Numero, QStringLiteral("txtCodigo"), QStringLiteral("Código"), QStringLiteral("id_tipo_midia"), 0,
           QStringLiteral("0")},
          {Tipo::Texto, QStringLiteral("txtNome"), QStringLiteral("Nome *"), QStringLiteral("dsc_tipo_midia"), 30}},
         380},
        {TabelaReferencia::Uf,
         QStringLiteral("frmUf"),
         QStringLiteral("UF"),
         QStringLiteral("DbgUf"),
         {{QStringLiteral("sigla"), QStringLiteral("Sigla")}, {QStringLiteral("nome"), QStringLiteral("Nome")}},
         {{Tipo::Texto, QStringLiteral("txtSigla"), QStringLiteral("Sigla * "), QStringLiteral("sigla"), 2},
          {Tipo::Texto, QStringLiteral("txtNome"), QStringLiteral("Nome *"), QStringLiteral("nome"), 20}},
         380},
        {TabelaReferencia::Agregadora,
         QStringLiteral("frmAgregadora"),
         QStringLiteral("Agregadoras"),
         QStringLiteral("DbgAgregadora"),
         {{QStringLiteral("cod_agregadora"), QStringLiteral("Código"), {}, direita},
          {QStringLiteral("nom_agregadora"), QStringLiteral("Descrição")},
          {QStringLiteral("situacao"), QStringLiteral("Situação")},
          {QStringLiteral("sgl_pais"), QStringLiteral("País")},
          {QStringLiteral("nacionalidade"), QStringLiteral("Nacionalidade do Fonograma")}},
         {{Tipo::Texto, QStringLiteral("txtCodigo"), QStringLiteral("Código:"), QStringLiteral("cod_agregadora"), 10},
          {Tipo::Texto, QStringLiteral("txtNome"), QStringLiteral("Nome:"), QStringLiteral("nom_agregadora"), 60},
          {Tipo::Texto, QStringLiteral("txtSituacao"), QStringLiteral("Situação:"), QStringLiteral("situacao"), 10},
          {Tipo::Texto, QStringLiteral("txtPais"), QStringLiteral("País:"), QStringLiteral("sgl_pais"), 3},
          {Tipo::Opcoes,
           QStringLiteral("rdgNacionalidade"),
           QStringLiteral("Nacionalidade do Fonograma para atribuição do ISRC:"),
           QStringLiteral("nacionalidade"),
           0,
           QString(),
           {QStringLiteral("Nacional"), QStringLiteral("Estrangeiro"), QStringLiteral("Ambos")},
           [](const QVariant& v) {
               // "NAO INFORMADO", the fourth computed value, gives -1, so carregaCampos leaves
               // every radio button unchecked.
               return escolha(v, {QStringLiteral("NACIONAL"), QStringLiteral("ESTRANGEIRO"), QStringLiteral("AMBOS")});
           }}},
         640},
    };
}

} // namespace

const DescricaoConsulta& descricaoConsulta(TabelaReferencia tabela)
{
    // The function-local static is built on first use and shared by every later call.
    static const QList<DescricaoConsulta> todas = descricoes();
    for (const DescricaoConsulta& d : todas) {
        if (d.tabela == tabela)
            return d;
    }
    // Every enum value has an entry, so this fallback to the first entry (Categoria) is reached
    // only with a value outside the enum.
    return todas.first();
}

TfrmTabelaReferencia::TfrmTabelaReferencia(TabelaReferencia tabela, const Abertura& abertura, QWidget* parent)
    : TfrmListaEdicao(TDmTabelaReferencia::campoChave(tabela), abertura, parent),
      m_descricao(descricaoConsulta(tabela)), m_dm(tabela)
{
    setupUi();
    // Consultation mode is set before the first load, which fills the grid as soon as the window
    // opens.
    setConsulta(true);
    MostraDados();
}

void TfrmTabelaReferencia::setupUi()
{
    setObjectName(m_descricao.nome);
    setWindowTitle(m_descricao.titulo);

    grade()->setObjectName(m_descricao.nomeGrade);
    modelo()->setColunas(m_descricao.colunas);
    grade()->setMinimumSize(m_descricao.largura, 260);

    auto* layout = new QFormLayout(painel());
    layout->setContentsMargins(0, 4, 0, 0);
    layout->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    // The width of 'W' serves as the character unit for the field widths below.
    const int digito = fontMetrics().horizontalAdvance(u'W');
    for (const CampoConsulta& c : m_descricao.campos) {
        QWidget* campo = nullptr;
        switch (c.tipo) {
        case Tipo::Texto: {
            auto* texto = new TEditMaiusculo(c.tamanho, painel());
            // Short text fields are capped at one character more than their maximum length plus a
            // margin. For example, tamanho 2 gives digito*3+16. Longer fields grow with the form.
            if (c.tamanho <= 10)
                texto->setMaximumWidth(digito * (c.tamanho + 1) + 16);
            campo = texto;
            layout->addRow(c.rotulo, campo);
            break;
        }
        case Tipo::Numero: {
            auto* numero = new TNumberEdit(painel());
            numero->setDisplayFormat(c.formato);
            numero->setAlignment(Qt::AlignRight);
            // Numeric fields are capped at about eight characters.
            numero->setMaximumWidth(digito * 8 + 16);
            campo = numero;
            layout->addRow(c.rotulo, campo);
            break;
        }
        case Tipo::Marca:
            campo = new QCheckBox(c.rotulo, painel());
            // The checkbox carries its own label, so its row label is left empty.
            layout->addRow(QString(), campo);
            break;
        case Tipo::Lista: {
            auto* lista = new QComboBox(painel());
            lista->addItems(c.opcoes);
            lista->setSizeAdjustPolicy(QComboBox::AdjustToContents);
            // The fixed size policy keeps the combo at the width of its contents, although the
            // layout lets other fields grow.
            lista->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
            campo = lista;
            layout->addRow(c.rotulo, campo);
            break;
        }
        case Tipo::Opcoes: {
            auto* grupo = new QGroupBox(c.rotulo, painel());
            auto* botoes = new QButtonGroup(grupo);
            botoes->setObjectName(c.nome + QStringLiteral("Botoes"));
            auto* linha = new QHBoxLayout(grupo);
            // Each button's id is its position in opcoes, the same index c.opcao returns, and each
            // radio is named after the field plus that index.
            for (int i = 0; i < c.opcoes.size(); ++i) {
                auto* radio = new QRadioButton(c.opcoes.at(i), grupo);
                radio->setObjectName(c.nome + QString::number(i));
                botoes->addButton(radio, i);
                linha->addWidget(radio);
            }
            linha->addStretch();
            campo = grupo;
            // The group spans the whole row, and its title serves as the label.
            layout->addRow(campo);
            break;
        }
        }
        // Every widget is named after its descriptor and stored under its column name, which is
        // how carregaCampos finds it again.
        campo->setObjectName(c.nome);
        m_campos.insert(c.campo, campo);
    }
}

void TfrmTabelaReferencia::carregaCampos(const QSqlRecord& linha)
{
    // With an empty list the record has the columns but no key.
    const bool semLinha = linha.value(TDmTabelaReferencia::campoChave(m_descricao.tabela)).isNull();
    for (const CampoConsulta& c : m_descricao.campos) {
        QWidget* campo = m_campos.value(c.campo);
        const QVariant valor = linha.value(c.campo);
        switch (c.tipo) {
        case Tipo::Texto: {
            auto* texto = static_cast<TEditMaiusculo*>(campo);
            // A null value becomes empty text.
            texto->carrega(valor.toString());
            texto->setCursorPosition(0); // long names show from their beginning
            break;
        }
        case Tipo::Numero:
            // A null number clears the edit, so a missing pct_max shows blank rather than 0.
            if (valor.isNull())
                static_cast<TNumberEdit*>(campo)->limpa();
            else
                static_cast<TNumberEdit*>(campo)->setValor(valor.toDouble());
            break;
        case Tipo::Marca:
            static_cast<QCheckBox*>(campo)->setChecked(Sql::isSet(valor));
            break;
        case Tipo::Lista:
            // Without a row the combo shows no choice; otherwise the mapping for null would
            // preselect "Conexo".
            static_cast<QComboBox*>(campo)->setCurrentIndex(semLinha ? -1 : c.opcao(valor));
            break;
        case Tipo::Opcoes: {
            QButtonGroup* botoes = campo->findChild<QButtonGroup*>();
            // A result of -1 matches no button id, so no radio button ends up checked.
            const int escolhido = c.opcao(valor);
            // A group shows no choice only when exclusivity is off for a moment.
            botoes->setExclusive(false);
            for (QAbstractButton* b : botoes->buttons())
                b->setChecked(botoes->id(b) == escolhido);
            botoes->setExclusive(true);
            break;
        }
        }
    }
}

void TfrmTabelaReferencia::limpaCampos()
{
    // The model's column record has every field but no values, so semLinha is true: texts and
    // numbers are cleared, the combo shows nothing and no radio button is checked.
    carregaCampos(modelo()->linhas().colunas);
}
