#pragma once

#include "reports/Pagina.h"

#include <QDialog>
#include <QPrinter>
#include <functional>
#include <memory>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QScrollArea;
class QTabWidget;
class QToolBar;
class PaginaPreview;

// A button a report adds to its preview's toolbar (the period list's spreadsheet).
struct AcaoPreview
{
    QString nome;
    QString texto;
    QString dica;
    std::function<void(QWidget* janela)> executa;
};

// "Preview de Impressão": the pages of a report with zoom, navigation,
// thumbnails, text search, printer set-up, printing and saving as PDF.
class TQRKemoPreview : public QDialog
{
    Q_OBJECT

public:
    enum class Zoom { PaginaInteira, Largura, Percentual };

    explicit TQRKemoPreview(const DocumentoRelatorio& documento, const QList<AcaoPreview>& extras = {},
                            QWidget* parent = nullptr);
    ~TQRKemoPreview() override;

    // Asks for a line of text (zoom and page boxes); tests replace it. Empty when cancelled.
    using Entrada =
        std::function<QString(QWidget* pai, const QString& titulo, const QString& rotulo, const QString& proposto)>;
    static Entrada& entrada();

    // The zoom the box's text gives: 70 to 200, else 100.
    static int zoomDoTexto(const QString& texto);
    // The page the box's text gives: 1 to `total`, else 1.
    static int paginaDoTexto(const QString& texto, int total);

    const DocumentoRelatorio& documento() const { return m_documento; }
    int paginaAtual() const { return m_pagina; }
    int totalPaginas() const { return int(m_documento.paginas.size()); }
    Zoom modoZoom() const { return m_modo; }
    // The zoom in use, in percent of the page's real size on screen.
    int zoomPercentual() const;

    void mostraPagina(int pagina);
    void FirstPage() { mostraPagina(1); }
    void PreviousPage() { mostraPagina(m_pagina - 1); }
    void NextPage() { mostraPagina(m_pagina + 1); }
    void LastPage() { mostraPagina(totalPaginas()); }
    void GotoPage();

    void ZoomFit();
    void ZoomToWidth();
    void Zoom100() { setZoom(100); }
    void DefZoom();
    void setZoom(int percentual);

    // Searches every page and lists the pages found in "Resultado da Busca".
    void Localiza(const QString& texto, bool diferenciaMaiusculas);
    void FindButton();
    void PrintSetup();
    void Print();
    void SaveReport();

    QPrinter& impressora() { return m_impressora; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* alvo, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void setupUi(const QList<AcaoPreview>& extras);
    QAction* acao(const char* nome, const QString& texto, const QString& dica, std::function<void()> executa);
    void aplicaZoom();
    void montaMiniaturas();
    bool teclaNavegacao(const QKeyEvent* event);
    void atualizaEstado();

    DocumentoRelatorio m_documento;
    int m_pagina = 1;
    Zoom m_modo = Zoom::Percentual;
    int m_percentual = 100;
    QPrinter m_impressora;

    QToolBar* barra = nullptr;
    QScrollArea* QRPreview = nullptr;
    PaginaPreview* m_vista = nullptr;
    QTabWidget* tabLateral = nullptr;
    QListWidget* ThumbGrid = nullptr;
    QLabel* lblTextoBusca = nullptr;
    QListWidget* lstResultado = nullptr;
    QProgressBar* prgGauge = nullptr;
    QLabel* lblPaginas = nullptr;
    QLabel* lblTitulo = nullptr;
};

// "Localizar Texto": the text, the case box, "Localizar" and "Cancelar".
class TfrmLocalizaTexto : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmLocalizaTexto(QWidget* parent = nullptr);
    QString texto() const;
    bool diferencia() const;

private:
    QLineEdit* txtLocalizar = nullptr;
    QCheckBox* ckbDiferencia = nullptr;
};

// How reports show their preview: `Show` opens a preview window of its own,
// not modal, owned by the application. Tests replace the hook to see the
// document a window produced.
namespace TQRKemoPreviewInterface {

using Gancho = std::function<void(const DocumentoRelatorio& documento, const QList<AcaoPreview>& extras)>;
Gancho& gancho();
void Show(const DocumentoRelatorio& documento, const QList<AcaoPreview>& extras = {});

} // namespace TQRKemoPreviewInterface
