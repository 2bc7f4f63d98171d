-- Reference tables: distributed with each release in isrc_db_lookup.mdb and
-- copied into isrc_db.mdb. The lookup database is built from this same file,
-- so both hold the same columns in the same order (the upgrade copies rows
-- with an INSERT that lists no columns).
--
-- Types: yes/no columns hold -1/0 and, as in the original engine, are never
-- null; dates and date-times are ISO text; codes compared without regard to
-- case carry COLLATE NOCASE. Only built-in collations, so the plain sqlite3
-- tool reads and writes the file.

CREATE TABLE COLETIVO_TIPO (
    ID_COLETIVO_TIPO INTEGER NOT NULL,
    DESCRICAO TEXT NOT NULL,
    is_deleted INTEGER NOT NULL DEFAULT 0,
    CONSTRAINT PK_COLETIVO_TIPO PRIMARY KEY (ID_COLETIVO_TIPO)
);

CREATE TABLE ISRC_arranjo_tb (
    cod_arranjo INTEGER NOT NULL PRIMARY KEY,
    dsc_arranjo TEXT NOT NULL,
    ind_complemento TEXT NOT NULL,
    is_deleted INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE ISRC_categoria_tb (
    id_categoria INTEGER PRIMARY KEY,
    cod_categoria TEXT COLLATE NOCASE,
    desc_categoria TEXT,
    tp_direito TEXT,
    pct_max REAL,
    is_deleted INTEGER NOT NULL DEFAULT 0,
    usuario TEXT
);

CREATE TABLE ISRC_genero_tb (
    id_genero INTEGER PRIMARY KEY,
    cod_genero INTEGER,
    nome TEXT,
    is_deleted INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE ISRC_grupo_instrumento_tb (
    id_grupo_instrumento INTEGER PRIMARY KEY,
    nome TEXT,
    ind_part_calc_musico_acomp TEXT,
    dt_inclusao TEXT,
    is_deleted INTEGER NOT NULL DEFAULT 0,
    usuario TEXT
);

CREATE TABLE ISRC_instrumento_tb (
    id_instrumento INTEGER PRIMARY KEY,
    id_grupo_instrumento INTEGER,
    nome TEXT,
    dt_inclusao TEXT,
    dt_alteracao TEXT,
    is_deleted INTEGER NOT NULL DEFAULT 0,
    usuario TEXT
);

CREATE TABLE ISRC_pais_tb (
    id_pais INTEGER PRIMARY KEY,
    sigla TEXT COLLATE NOCASE,
    nome TEXT,
    is_convroma INTEGER NOT NULL DEFAULT 0,
    is_deleted INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE ISRC_sociedade_tb (
    id_sociedade INTEGER PRIMARY KEY,
    sgl_sociedade TEXT,
    nome TEXT,
    ind_nacional INTEGER NOT NULL DEFAULT 0,
    dt_inclusao TEXT,
    dt_alteracao TEXT,
    usuario TEXT,
    is_deleted INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE ISRC_tipo_fonograma_tb (
    id_tipo_fonograma INTEGER PRIMARY KEY,
    dsc_tipo_fonograma TEXT,
    IND_SITUACAO TEXT,
    ind_trilha TEXT
);

CREATE TABLE ISRC_tipo_midia_tb (
    id_tipo_midia INTEGER NOT NULL PRIMARY KEY,
    dsc_tipo_midia TEXT NOT NULL,
    dt_inclusao TEXT NOT NULL,
    dt_alteracao TEXT,
    is_deleted INTEGER NOT NULL DEFAULT 0,
    usuario TEXT
);

CREATE TABLE ISRC_uf_tb (
    id_uf INTEGER PRIMARY KEY,
    sigla TEXT COLLATE NOCASE,
    nome TEXT,
    is_deleted INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE ISRC_pacote_tb (
    id_pacote INTEGER NOT NULL PRIMARY KEY,
    dsc_pacote TEXT NOT NULL,
    is_deleted INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE ISRC_agregadora_tb (
    cod_agregadora INTEGER NOT NULL PRIMARY KEY,
    nom_agregadora TEXT NOT NULL,
    ind_situacao TEXT NOT NULL,
    sgl_pais TEXT COLLATE NOCASE,
    ind_nacionalidade TEXT
);

CREATE TABLE ISRC_pais_grupo_tb (
    cod_pais_grupo INTEGER NOT NULL PRIMARY KEY,
    sgl_pais_grupo TEXT NOT NULL COLLATE NOCASE,
    sgl_pais TEXT NOT NULL COLLATE NOCASE
);

CREATE TABLE ISRC_elemento_tb (
    id_elemento INTEGER NOT NULL,
    dsc_elemento TEXT,
    ind_uso TEXT,
    CONSTRAINT pk_elemento PRIMARY KEY (id_elemento)
);
