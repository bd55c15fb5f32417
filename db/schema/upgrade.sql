-- Program files kept in the database for the workstations, and the log of
-- their fetches. One row per stored version of a file. signature is the
-- release key's Ed25519 signature of source (base64): a workstation runs a
-- fetched file only once the signature proves its bytes.

CREATE TABLE filetable (
    xtmc        VARCHAR2(50) NOT NULL,
    filegroupid VARCHAR2(10),
    filename    VARCHAR2(50) NOT NULL,
    version     VARCHAR2(20) NOT NULL,
    filesize    NUMBER(12),
    remark      VARCHAR2(200),
    source      BLOB,
    signature   VARCHAR2(100),
    scrq        DATE,
    CONSTRAINT pk_filetable PRIMARY KEY (xtmc, filename, version)
);
COMMENT ON TABLE filetable IS '程序文件表';

-- ipaddress is wide enough for an IPv6 address as text.
CREATE TABLE filetranslog (
    jlxh        NUMBER(12) NOT NULL,
    xtxh        NUMBER(6),
    xtmc        VARCHAR2(50),
    yhdm        VARCHAR2(10),
    operation   VARCHAR2(20),
    czsj        DATE,
    jqm         VARCHAR2(50),
    ipaddress   VARCHAR2(45),
    nicaddress  VARCHAR2(12),
    filegroupid VARCHAR2(10),
    filepath    VARCHAR2(200),
    filename    VARCHAR2(200),
    filesize    NUMBER(12),
    version     VARCHAR2(20),
    CONSTRAINT pk_filetranslog PRIMARY KEY (jlxh)
);
CREATE INDEX ix_filetranslog_czsj ON filetranslog (czsj);
COMMENT ON TABLE filetranslog IS '程序下载日志表';
CREATE SEQUENCE SEQ_FILETRANSLOG_JLXH START WITH 1 INCREMENT BY 1;
