-- The operation log and one screenshot per log row.

-- zdrz holds the error text and the failed statement joined by "|"; a writer
-- keeps it within the column's 4000 bytes.
CREATE TABLE czrzb (
    jlxh        NUMBER(12) NOT NULL,
    czmc        VARCHAR2(50),
    czsj        DATE,
    jqm         VARCHAR2(50),
    ipdz        VARCHAR2(45),
    bm          VARCHAR2(50),
    gjz         NUMBER(11),
    zdrz        VARCHAR2(4000),
    CONSTRAINT pk_czrzb PRIMARY KEY (jlxh)
);
COMMENT ON TABLE czrzb IS '操作日志表';
CREATE SEQUENCE seq_czrzb_jlxh START WITH 1 INCREMENT BY 1;

CREATE TABLE czrzb_tp (
    jlxh        NUMBER(12) NOT NULL,
    tp          BLOB,
    CONSTRAINT pk_czrzb_tp PRIMARY KEY (jlxh)
);
COMMENT ON TABLE czrzb_tp IS '操作日志截图表';
