Select * From TabEmpresa  
