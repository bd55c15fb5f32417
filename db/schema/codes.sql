-- Code tables the reports join to: departments and the general code list.

-- Departments. mjpb = 1 marks the departments counted in emergency statistics,
-- zfpb = 1 a department no longer in use; flksdm/flksmc name the department
-- above, qbflksdm/qbflksmc the whole chain upwards as "|code|code|" paths.
CREATE TABLE ksdmb (
    ksdm        VARCHAR2(20) NOT NULL,
    ksmc        VARCHAR2(50),
    xh          NUMBER(6),
    mjpb        NUMBER(1),
    zfpb        NUMBER(1),
    flksdm      VARCHAR2(20),
    flksmc      VARCHAR2(50),
    qbflksdm    VARCHAR2(200),
    qbflksmc    VARCHAR2(400),
    CONSTRAINT pk_ksdmb PRIMARY KEY (ksdm)
);
COMMENT ON TABLE ksdmb IS '科室代码表';

-- General codes by category (dmlb). The reports join on the name dmmc, which
-- need not be unique within a category, so the code dmdm keys the row.
CREATE TABLE gydmb (
    dmlb        VARCHAR2(10) NOT NULL,
    dmdm        VARCHAR2(20) NOT NULL,
    dmmc        VARCHAR2(50),
    sycs        NUMBER(6),
    pxxh        NUMBER(6),
    CONSTRAINT pk_gydmb PRIMARY KEY (dmlb, dmdm)
);
COMMENT ON TABLE gydmb IS '公用代码表';
